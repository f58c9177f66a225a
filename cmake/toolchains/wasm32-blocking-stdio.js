// Runs before the program under node. Node makes a pipe on standard output or error
// non-blocking once anything touches process.stdout or process.stderr, and the C library's
// writes then fail with EAGAIN whenever the reader is slower: a program that does not retry
// loses its output. Both are made blocking again, as every program on Linux finds them.
if (typeof process == 'object') {
  for (const stream of [process.stdout, process.stderr]) {
    if (stream && stream._handle && stream._handle.setBlocking) stream._handle.setBlocking(true);
  }
}
