#include "cli/Io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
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
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}
#endif

}  // namespace

Output::Output(int fd, std::string what)
    : fd_(fd),
      write_([fd](const char* data, std::size_t size) { return ::write(fd, data, size); }),
      what_(std::move(what)),
      terminal_(isatty(fd) != 0) {}

Output::Output(WriteFunction write, std::string what)
    : fd_(-1), write_(std::move(write)), what_(std::move(what)) {}

void Output::putLarge(std::string_view text) {
    flush();
    if (text.size() < kOutputBlock) {
        buffer_.append(text);
    } else {
        writeAll(text);
    }
}

void Output::flush() {
    if (buffer_.empty()) return;
    // Emptied first: after a failure nothing is written again, not even by a later flush.
    std::string data = std::exchange(buffer_, {});
    writeAll(data);
    buffer_ = std::move(data);  // keeps the block's storage
    buffer_.clear();
}

void Output::writeAll(std::string_view data) {
    while (!data.empty()) {
        const long written = write_(data.data(), data.size());
        if (written >= 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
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
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            // A non-blocking descriptor with nothing in it yet: the data is still to come.
            if (fd_ >= 0) WaitFor(fd_, POLLIN);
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

void WriteToStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
