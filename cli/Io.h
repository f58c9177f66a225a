#pragma once
// The command line's one way to write and one way to read. Every write, the last flush
// included, and every read is checked: a failure ends the program with its own status instead of
// passing for success.
//   Output out(1, "запись в стандартный вывод"); out.put("26,5\n"); out.flush();
//     into /dev/full         flush throws EIoError
//                            "запись в стандартный вывод: No space left on device"
//     into a closed pipe     SIGPIPE ends the process, as it ends any filter; with SIGPIPE
//                            ignored, flush throws EOutputClosed (the program ends quietly)
//   Input in(0, "чтение стандартного ввода"); in.read(block, size)
//     from a folder          throws EIoError "чтение стандартного ввода: Is a directory"
//     from a non-blocking pipe with nothing in it yet: waits (poll) for the data or the end
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A read or a write failed. The message names what failed and why, without the program's name:
//   "запись в стандартный вывод: No space left on device"
class EIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reader of the output went away (EPIPE with SIGPIPE ignored): nothing more can be said,
// to anyone, so the program ends without a message.
class EOutputClosed : public std::runtime_error {
public:
    EOutputClosed() : std::runtime_error("output closed") {}
};

// write(2) and read(2) in the shape the classes below call them; a test passes its own.
// Each returns the number of bytes moved, or -1 with errno set.
using WriteFunction = std::function<long(const char* data, std::size_t size)>;
using ReadFunction = std::function<long(char* data, std::size_t size)>;

// The size of the blocks read and written: the batch reads its input in blocks of this size, and
// Output writes its lines in blocks of at most this size.
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Buffered, checked output of lines. Every write(2) holds whole lines only: a block is cut after
// the last newline that fits in kBlockSize bytes, and the start of a line stays buffered until
// its newline comes. A line longer than a block goes out alone, in one write. So writers that
// append to one file (O_APPEND) never glue two lines, and a process that ends between two writes
// leaves no half line. The buffer holds at most one block plus the line being made.
// Nothing is written by the destructor: the caller flushes, and learns of a failure there.
//   put("26,5"); put("\n"); flush()            -> one write "26,5\n"
//   100,000 answers of 4 bytes, then flush()   -> writes of 65,535 bytes (16,383 lines) and
//                                                 the rest, each ending with a newline
class Output {
public:
    // `what` names the stream in a failure's message ("запись в стандартный вывод").
    Output(int fd, std::string what);
    Output(WriteFunction write, std::string what);

    void put(std::string_view text) {
        std::copy(text.begin(), text.end(), room(text.size()));
        commit(text.size());
    }
    // Room for `size` more bytes after what is buffered, for a writer that makes its text in
    // place (the batch's digits): it writes at most `size` bytes there, then commit() takes the
    // ones written, as put() would. Whatever is not taken is overwritten by the next text.
    //   char* at = room(320); at[0] = '5'; at[1] = '\n'; commit(2)   -> as put("5\n")
    char* room(std::size_t size) {
        if (capacity_ - size_ < size) grow(size);
        return data_.get() + size_;
    }
    void commit(std::size_t size) {
        size_ += size;
        if (size_ >= kBlockSize) writeWholeLines();
    }
    // Writes out what is buffered; throws EIoError or EOutputClosed. Every text put ends with a
    // newline, so this too writes whole lines.
    void flush();
    bool hasPending() const { return size_ != 0; }
    // A terminal wants every line at once; a file or a pipe large blocks.
    bool isTerminal() const { return terminal_; }

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

private:
    // Writes the buffer's whole lines in blocks of at most kBlockSize bytes (or one longer
    // line alone), keeping an unfinished line.
    void writeWholeLines();
    void writeAll(std::string_view data);
    // Makes the buffer hold at least `size` bytes more than it does.
    void grow(std::size_t size);

    int fd_;
    WriteFunction write_;
    std::string what_;
    bool terminal_ = false;
    std::unique_ptr<char[]> data_;  // the buffer: size_ bytes in use, capacity_ allocated
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Checked input. read() retries an interrupted read and waits out EAGAIN on a non-blocking
// descriptor with poll, so it returns 0 only at the true end of the input; an interruption by a
// stop signal (see CatchStopSignals) throws EStopped.
class Input {
public:
    // `what` names the stream in a failure's message ("чтение стандартного ввода").
    Input(int fd, std::string what);
    Input(ReadFunction read, std::string what);

    // Reads at most `size` bytes, at least one unless the input has ended; throws EIoError,
    // EStopped.
    std::size_t read(char* data, std::size_t size);
    // True when a read would not wait: a regular file, or data (or the end) already there.
    // The batch writes its answers out before it waits, so a terminal or a program talking
    // through pipes sees each answer as soon as its line is read.
    bool ready() const;

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

private:
    int fd_;
    ReadFunction read_;
    std::string what_;
    bool regularFile_ = false;
};

// The batch reads until it is asked to stop: SIGINT, SIGTERM or SIGHUP. It then reads no more,
// writes out the whole answers it has and ends by the same signal (status 128 + the signal).
// A second signal ends the program at once, even in the middle of a write to a reader that has
// stopped reading.
//   CatchStopSignals(); ... Ctrl-C ... read() throws EStopped{SIGINT}; EndByStopSignal(SIGINT)
class EStopped : public std::runtime_error {
public:
    explicit EStopped(int signal) : std::runtime_error("stopped"), signal_(signal) {}
    int signal() const { return signal_; }

private:
    int signal_;
};

// Installs the handlers (without SA_RESTART, so a waiting read returns), except for a signal
// ignored when the program started (nohup, a background job's SIGINT), which stays ignored.
void CatchStopSignals();
// The stop signal caught, or 0. RequestStop() is what the handler calls (a test too; 0 clears).
int StopSignal();
void RequestStop(int signal);
// Ends the process by `signal` at its default action; returns 128 + signal should it survive.
int EndByStopSignal(int signal);

// Whether `in` and `out` are one regular file (the same device and inode), as in
// "radixconv-cli --batch <f >>f": the program would read back what it writes, without end.
// Two ends of a pipe, a terminal or /dev/null read and written together are no such loop.
bool IsSameRegularFile(int in, int out);

// Whether `fd` is a terminal (isatty). Under node (the WebAssembly build) node is asked: there
// Emscripten calls every standard descriptor a terminal, a pipe and a file included.
bool IsTerminal(int fd);

// Writes a message to standard error. Unchecked on purpose: it is called only on the way to a
// non-zero status, and a standard error that fails leaves nowhere to report that.
void WriteToStandardError(std::string_view text);
