#include "cli/Io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The words for a failed read or write, the same on every machine: glibc's. The WebAssembly
// build's C library (musl) words these otherwise ("I/O error"); for every other error the two
// agree.
const char* ErrorWords(int error) {
    switch (error) {
        case EIO: return "Input/output error";
        case EDQUOT: return "Disk quota exceeded";
        case ENOMEM: return "Cannot allocate memory";
        case ESPIPE: return "Illegal seek";
        case EOVERFLOW: return "Value too large for defined data type";
        case ETIMEDOUT: return "Connection timed out";
        case ENOTCONN: return "Transport endpoint is not connected";
        case ECONNABORTED: return "Software caused connection abort";
        case ENETRESET: return "Network dropped connection on reset";
        default: return std::strerror(error);
    }
}

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) { RequestStop(signal); }

#if defined(__EMSCRIPTEN__)
// Under node the descriptors are the machine's own (Emscripten's NODERAWFS), which Emscripten's
// poll cannot look at. A read or a write there blocks as on Linux; only a non-blocking
// descriptor comes back with EAGAIN, and is tried again after a pause: Atomics.wait sleeps
// without spinning.
EM_JS(void, PauseBeforeRetry, (), { Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5); });

void WaitFor(int, short) { PauseBeforeRetry(); }
#else
// Waits until `fd` can be read (POLLIN) or written (POLLOUT), or has failed or closed: the
// read or write that follows then tells which.
void WaitFor(int fd, short events) {
    pollfd p{fd, events, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR && StopSignal() == 0) {
    }
}
#endif

}  // namespace

Output::Output(int fd, std::string what)
    : fd_(fd),
      write_([fd](const char* data, std::size_t size) { return ::write(fd, data, size); }),
      what_(std::move(what)),
      terminal_(IsTerminal(fd)) {}

Output::Output(WriteFunction write, std::string what)
    : fd_(-1), write_(std::move(write)), what_(std::move(what)) {}

void Output::writeWholeLines() {
    const std::string_view buffer(data_.get(), size_);
    std::size_t done = 0;
    // Each write ends at a newline: the last one within a block, or the end of a line longer
    // than a block.
    while (buffer.size() - done >= kBlockSize) {
        std::size_t end = buffer.rfind('\n', done + kBlockSize - 1);
        if (end == std::string_view::npos || end < done) end = buffer.find('\n', done);
        if (end == std::string_view::npos) break;
        const std::string_view lines = buffer.substr(done, end + 1 - done);
        done = end + 1;
        try {
            writeAll(lines);
        } catch (...) {
            // After a failure nothing is written again, not even by a later flush.
            size_ = 0;
            throw;
        }
    }
    // The unfinished line moves to the front.
    std::memmove(data_.get(), data_.get() + done, size_ - done);
    size_ -= done;
}

void Output::flush() {
    if (size_ == 0) return;
    // Emptied first: after a failure nothing is written again, not even by a later flush.
    const std::size_t size = std::exchange(size_, 0);
    writeAll(std::string_view(data_.get(), size));
}

void Output::grow(std::size_t size) {
    // At least two blocks, so that a block's worth of short lines never moves; then doubling.
    const std::size_t capacity = std::max({2 * kBlockSize, 2 * capacity_, size_ + size});
    // Left unset, as make_unique_for_overwrite would leave it (which not every library has).
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void Output::writeAll(std::string_view data) {
    while (!data.empty()) {
        const long written = write_(data.data(), data.size());
        if (written >= 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        // A stop signal too: the lines begun are written whole.
        if (error == EINTR) continue;
        if ((error == EAGAIN || error == EWOULDBLOCK) && fd_ >= 0) {
            WaitFor(fd_, POLLOUT);
            continue;
        }
        if (error == EPIPE) throw EOutputClosed();
        throw EIoError(what_ + ": " + ErrorWords(error));
    }
}

Input::Input(int fd, std::string what)
    : fd_(fd),
      read_([fd](char* data, std::size_t size) { return ::read(fd, data, size); }),
      what_(std::move(what)) {
    struct stat st {};
    regularFile_ = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

Input::Input(ReadFunction read, std::string what)
    : fd_(-1), read_(std::move(read)), what_(std::move(what)), regularFile_(true) {}

std::size_t Input::read(char* data, std::size_t size) {
    for (;;) {
        const long got = read_(data, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        const int error = errno;
        if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
            if (StopSignal() != 0) throw EStopped(StopSignal());
            // A non-blocking descriptor with nothing in it yet: the data is still to come.
            if (error != EINTR && fd_ >= 0) WaitFor(fd_, POLLIN);
            continue;
        }
        throw EIoError(what_ + ": " + ErrorWords(error));
    }
}

bool Input::ready() const {
    if (regularFile_) return true;
#if defined(__EMSCRIPTEN__)
    // Nothing tells under node (see WaitFor): taken as a read that may wait, so the answers so
    // far go out before it, once a block of input.
    return false;
#else
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) != 0;
#endif
}

#if defined(__EMSCRIPTEN__)
namespace {

// Emscripten's fstat does not describe the machine's own descriptors under node (NODERAWFS): node
// is asked for their device and inode. Any failure there reads as "not the same file".
EM_JS(int, NodeSameRegularFile, (int input, int output), {
    try {
        var fs = require('fs');
        var a = fs.fstatSync(input);
        var b = fs.fstatSync(output);
        return b.isFile() && a.dev === b.dev && a.ino === b.ino ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Any failure there reads as "no terminal": the text is then written as it is.
EM_JS(int, NodeIsTerminal, (int fd), {
    try {
        return require('tty').isatty(fd) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool IsSameRegularFile(int in, int out) { return NodeSameRegularFile(in, out) != 0; }

bool IsTerminal(int fd) { return NodeIsTerminal(fd) != 0; }
#else
bool IsTerminal(int fd) { return isatty(fd) != 0; }

bool IsSameRegularFile(int in, int out) {
    struct stat inStat {};
    struct stat outStat {};
    if (fstat(in, &inStat) != 0 || fstat(out, &outStat) != 0) return false;
    return S_ISREG(outStat.st_mode) && inStat.st_dev == outStat.st_dev &&
           inStat.st_ino == outStat.st_ino;
}
#endif

void WriteToStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits returns EINTR and the batch stops. SA_RESETHAND: the
    // second signal finds the default action and ends the program at once.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        // A signal ignored from the start stays ignored: nohup's SIGHUP, a background job's
        // SIGINT.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int StopSignal() { return gStopSignal; }

void RequestStop(int signal) {
    if (gStopSignal == 0 || signal == 0) gStopSignal = signal;
}

int EndByStopSignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    return 128 + signal;
}
