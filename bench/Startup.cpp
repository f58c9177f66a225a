// Window start-up: the time from starting a program to its window being mapped on the X server
// (the MapNotify of a top-level window with the given title, seen through the root window's
// substructure events), and the program's peak memory once it is up. Runs the program N times
// and prints each run, the median and the largest peak. Needs DISPLAY (scripts/bench.sh starts
// Xvfb).
// Usage: bench_startup [--runs N] [--title TITLE] [--settle MS] -- PROGRAM [ARG...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawnp, so the started program gets this process's environment, DISPLAY
// included.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    std::exit(2);
}

// Gives the property's bytes, or an empty string when the request fails, the property is absent or
// its items are not 8 bits wide. The length 1024 counts 32-bit units, so at most 4096 bytes are
// read. Xlib allocates the data, hence the XFree whatever the format.
std::string Property(Display* display, Window w, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, w, name, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

// An empty title accepts whichever window is mapped first. Otherwise the whole text must match, in
// either property, so a program that sets only the older WM_NAME is still found.
bool HasTitle(Display* display, Window w, const std::string& title) {
    if (title.empty()) return true;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    return Property(display, w, netName) == title || Property(display, w, XA_WM_NAME) == title;
}

struct Run {
    double ms;
    long peakKiB;
    double cpuMs;  // user + system time over the whole run, settling included
};

Run StartOnce(Display* display, const std::vector<std::string>& command, const std::string& title,
              int settleMs) {
    // The pointers borrow from `command`, which must outlive the spawn. The closing null ends the
    // argument list.
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // Taken before the spawn, so creating the process and loading the program count as start-up
    // time.
    const auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        Die("cannot start " + command[0]);

    const int fd = ConnectionNumber(display);
    double ms = -1;
    while (ms < 0) {
        // Xlib may already have moved events from the socket into its own queue, where poll cannot
        // see them. The queue is therefore emptied before each wait.
        while (XPending(display) > 0) {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == MapNotify && HasTitle(display, ev.xmap.window, title)) {
                const std::chrono::duration<double, std::milli> dt = Clock::now() - t0;
                ms = dt.count();
                break;
            }
        }
        if (ms >= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20000) == 0) {
            // The child is killed and reaped before exiting, so a failed run leaves no process
            // behind.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            Die("no window titled '" + title + "' was mapped within 20 s");
        }
    }
    // Let it finish its first paint before the peak is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child as it is reaped, so one run's peak and CPU time do
    // not mix with another's.
    wait4(pid, &status, 0, &usage);
    // Seconds and microseconds both become milliseconds: 0 s with 120000 µs user and 30000 µs
    // system gives 150 ms.
    const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return {ms, usage.ru_maxrss, cpuMs};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int settleMs = 300;
    std::string title;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (a == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (a == "--settle" && i + 1 < argc) {
            settleMs = std::atoi(argv[++i]);
        } else if (a == "--") {
            // Everything after "--" belongs to the program, even arguments that look like this
            // tool's options.
            command.assign(argv + i + 1, argv + argc);
            break;
        } else {
            Die("usage: bench_startup [--runs N] [--title TITLE] [--settle MS] -- PROGRAM "
                "[ARG...]");
        }
    }
    // At least one run is also what makes the median, front() and back() below valid. atoi gives 0
    // for text without a number, which ends here too.
    if (command.empty() || runs < 1) Die("nothing to start");

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Die("cannot open the display (is DISPLAY set?)");
    // Selected and synced before the first start, so the server is already reporting mappings when
    // the program's window appears.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::vector<Run> all;
    for (int r = 0; r < runs; ++r) {
        all.push_back(StartOnce(display, command, title, settleMs));
        std::printf("run %2d: mapped after %6.1f ms, cpu %6.1f ms, peak %5.1f MiB\n", r + 1,
                    all.back().ms, all.back().cpuMs,
                    static_cast<double>(all.back().peakKiB) / 1024.0);
    }
    std::vector<double> times;
    std::vector<double> cpu;
    long peak = 0;
    for (const Run& r : all) {
        times.push_back(r.ms);
        cpu.push_back(r.cpuMs);
        peak = std::max(peak, r.peakKiB);
    }
    // Times and CPU are sorted separately, so the two medians may come from different runs. Index
    // size / 2 is the middle of 15 runs (7) and the upper of the two middle values for an even
    // count (2 of 4).
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf(
        "| program | runs | median time to mapped | fastest | slowest | median cpu | "
        "peak memory |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %s | %d | %.1f ms | %.1f ms | %.1f ms | %.1f ms | %.1f MiB |\n",
                command[0].c_str(), runs, times[times.size() / 2], times.front(), times.back(),
                cpu[cpu.size() / 2], static_cast<double>(peak) / 1024.0);
    XCloseDisplay(display);
    return 0;
}
