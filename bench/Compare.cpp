// The side-by-side comparison on one seeded input, in one run:
//   in process     our engine (TransformNumberStr) and an MPFR program at a 64-bit significand
//                  (mpfr_strtofr in the source base, mpfr_get_str truncating in the target base),
//                  each converting every line of the input, the loop repeated, the fastest kept;
//   whole process  radixconv-cli --batch and the I/O floor (bench_floor) taking turns, then GNU bc
//                  (one process for the whole input, written as a bc program beforehand), each
//                  reading the input from a file and writing to /dev/null, repeated, the fastest
//                  kept;
//   exact mode     radixconv-cli --exact --batch and the plain GMP loop (bench_gmp_loop), the
//                  same way, when --gmp-loop is given;
//   under node     with --node and --wasm-cli: radixconv-cli --batch built for WebAssembly, run
//                  by node, against the native one, each also on an empty input (/dev/null),
//                  whose time (node's start-up, the native program's own) is taken off within
//                  each round, both in wall time and in the child's CPU time; the ratio is the
//                  median of the rounds' ratios (--node-repeat rounds, 3 x --repeat by default),
//                  since node's start-up varies by more than the native conversion takes.
// Prints conversions per second, times and our ratio to each.
// Usage: bench_compare --cli PATH --floor PATH [--bc PATH] [--gmp-loop PATH]
//                      [--node PATH --wasm-cli PATH [--node-repeat N]] [--repeat N]
//                      NAME=INPUT_FILE...
#include <fcntl.h>
#include <gmp.h>
#include <mpfr.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boxes/Boxes.h"
#include "conversion/Conversion.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Line {
    std::uint8_t srcBase;
    std::string src;
    std::uint8_t trgBase;
    std::uint8_t precision;
};

struct Input {
    std::string name;
    std::string path;
    std::vector<Line> lines;
};

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "bench_compare: %s\n", why.c_str());
    std::exit(2);
}

std::vector<Line> ReadLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) Die("cannot read " + path);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        std::vector<std::string> f;
        std::stringstream ss(text);
        std::string field;
        while (std::getline(ss, field, '\t')) f.push_back(field);
        if (f.size() != 4) Die("not four fields in " + path + ": " + text);
        lines.push_back({BoxToByte(f[0]), f[1], BoxToByte(f[2]), BoxToByte(f[3])});
    }
    return lines;
}

// ---- in process ---------------------------------------------------------------------------

// Returns the fastest pass in seconds; `sink` keeps the work from being dropped.
template <class Pass>
double Fastest(int repeat, Pass&& pass) {
    double best = 1e300;
    for (int r = 0; r < repeat; ++r) {
        const auto t0 = Clock::now();
        pass();
        const std::chrono::duration<double> dt = Clock::now() - t0;
        best = std::min(best, dt.count());
    }
    return best;
}

class MpfrConverter {
public:
    MpfrConverter() { mpfr_init2(x_, 64); }
    ~MpfrConverter() { mpfr_clear(x_); }
    MpfrConverter(const MpfrConverter&) = delete;
    MpfrConverter& operator=(const MpfrConverter&) = delete;

    // `src` uses '.' for the fraction (mpfr_strtofr's point in the C locale). Writes the result
    // in our format: integer digits, then ',' and the fraction digits cut at the precision, with
    // trailing zeros dropped.
    void convert(const std::string& src, int srcBase, int trgBase, int precision,
                 std::string& out) {
        mpfr_strtofr(x_, src.c_str(), nullptr, srcBase, MPFR_RNDN);
        out.clear();
        if (mpfr_zero_p(x_)) {
            out = "0";
            return;
        }
        // Integer digits in the target base, estimated from the binary exponent (never too few).
        const long e2 = mpfr_get_exp(x_);
        long intDigits =
            e2 > 0 ? static_cast<long>(std::ceil(static_cast<double>(e2) / std::log2(trgBase))) : 0;
        std::size_t n = static_cast<std::size_t>(std::max(intDigits, 1L) + precision);
        if (n < 2) n = 2;
        if (n + 2 > sizeof(buf_)) n = sizeof(buf_) - 2;
        mpfr_exp_t e = 0;
        mpfr_get_str(buf_, &e, trgBase, n, x_, MPFR_RNDZ);
        const std::string_view digits(buf_);
        if (e <= 0) {
            out += '0';
        } else {
            out.append(digits.substr(0, static_cast<std::size_t>(e)));
        }
        std::string_view frac =
            e >= 0
                ? digits.substr(std::min<std::size_t>(static_cast<std::size_t>(e), digits.size()))
                : digits;
        const std::size_t lead = e < 0 ? static_cast<std::size_t>(-e) : 0;
        std::size_t fracLen = lead + frac.size();
        if (fracLen > static_cast<std::size_t>(precision))
            fracLen = static_cast<std::size_t>(precision);
        std::string fraction(std::min(lead, fracLen), '0');
        if (fracLen > lead) fraction.append(frac.substr(0, fracLen - lead));
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) {
            out += ',';
            out += fraction;
        }
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }

private:
    mpfr_t x_;
    char buf_[600];
};

// ---- whole process ------------------------------------------------------------------------

struct ProcessRun {
    double seconds;     // wall time, from the start to the end of the wait
    double cpuSeconds;  // the child's user and system time, all its threads
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

ProcessRun RunOnce(const std::vector<std::string>& argv, const std::string& stdinPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        Die("cannot start " + argv[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) Die("cannot wait for " + argv[0]);
    const std::chrono::duration<double> dt = Clock::now() - t0;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status)) Die(argv[0] + " did not exit normally");
    return {dt.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

// The fastest wall times of two programs on one input over `repeat` rounds, each round running
// them in the order a, b, b, a: both see the same noise of a shared machine, and each follows the
// other as often as itself. A program's time depends on what ran just before it (after a long
// run of another program it was half a millisecond slower), so a fixed order would favour one.
std::pair<double, double> FastestPair(const std::vector<std::string>& a,
                                      const std::vector<std::string>& b,
                                      const std::string& stdinPath, int repeat) {
    double fastestA = 1e300;
    double fastestB = 1e300;
    for (int r = 0; r < repeat; ++r) {
        fastestA = std::min(fastestA, RunOnce(a, stdinPath).seconds);
        fastestB = std::min(fastestB, RunOnce(b, stdinPath).seconds);
        fastestB = std::min(fastestB, RunOnce(b, stdinPath).seconds);
        fastestA = std::min(fastestA, RunOnce(a, stdinPath).seconds);
    }
    return {fastestA, fastestB};
}

// The middle value (the mean of the two middle ones for an even count); `values` is not empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One round's ratio of the conversions alone: (run minus start-up) under node over the same
// natively, each difference taken within the round.
struct NodeRound {
    ProcessRun wasm;
    ProcessRun wasmStart;
    ProcessRun native;
    ProcessRun nativeStart;

    double wallRatio() const {
        return (wasm.seconds - wasmStart.seconds) / (native.seconds - nativeStart.seconds);
    }
    double cpuRatio() const {
        return (wasm.cpuSeconds - wasmStart.cpuSeconds) /
               (native.cpuSeconds - nativeStart.cpuSeconds);
    }
};

// "median (min-max)" of one figure over the rounds.
template <class Figure>
std::string Spread(const std::vector<NodeRound>& rounds, Figure figure) {
    std::vector<double> values;
    for (const NodeRound& r : rounds) values.push_back(figure(r));
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char cell[96];
    std::snprintf(cell, sizeof cell, "%.2f× (%.2f-%.2f)", Median(values), *low, *high);
    return cell;
}

// The whole input as one bc program: per line the output base, the input base, the numeral
// (with '.'), then back to decimal input ("A" is ten whatever the input base is).
std::string WriteBcProgram(const Input& input) {
    const std::string path = input.path + ".bc";
    std::ofstream out(path);
    for (const Line& l : input.lines) {
        std::string num = l.src;
        std::replace(num.begin(), num.end(), ',', '.');
        out << "obase=" << int{l.trgBase} << "\nibase=" << int{l.srcBase} << '\n'
            << num << "\nibase=A\n";
    }
    out << "quit\n";
    if (!out) Die("cannot write " + path);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cli;
    std::string floor;
    std::string bc;
    std::string gmpLoop;
    std::string node;
    std::string wasmCli;
    int repeat = 5;
    int nodeRepeat = 0;  // 3 x repeat unless given
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cli" && i + 1 < argc) {
            cli = argv[++i];
        } else if (a == "--floor" && i + 1 < argc) {
            floor = argv[++i];
        } else if (a == "--bc" && i + 1 < argc) {
            bc = argv[++i];
        } else if (a == "--gmp-loop" && i + 1 < argc) {
            gmpLoop = argv[++i];
        } else if (a == "--node" && i + 1 < argc) {
            node = argv[++i];
        } else if (a == "--wasm-cli" && i + 1 < argc) {
            wasmCli = argv[++i];
        } else if (a == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
        } else if (a == "--node-repeat" && i + 1 < argc) {
            nodeRepeat = std::atoi(argv[++i]);
        } else if (a.find('=') != std::string::npos) {
            inputs.push_back({a.substr(0, a.find('=')), a.substr(a.find('=') + 1), {}});
        } else {
            Die("usage: bench_compare --cli PATH --floor PATH [--bc PATH] [--gmp-loop PATH] "
                "[--node PATH --wasm-cli PATH [--node-repeat N]] [--repeat N] NAME=FILE...");
        }
    }
    if (cli.empty() || floor.empty() || inputs.empty()) Die("need --cli, --floor and an input");
    if (node.empty() != wasmCli.empty()) Die("--node and --wasm-cli go together");
    setenv("BC_LINE_LENGTH", "0", 1);

    std::printf("In process: conversions per second (fastest of %d passes over the input)\n\n",
                repeat);
    std::printf("| input | lines | radixconv engine | MPFR 64-bit | engine / MPFR | same text |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (Input& input : inputs) {
        input.lines = ReadLines(input.path);
        const auto n = static_cast<double>(input.lines.size());

        std::vector<std::string> mpfrSources;
        for (const Line& l : input.lines) {
            std::string s = l.src;
            std::replace(s.begin(), s.end(), ',', '.');
            mpfrSources.push_back(s);
        }
        std::size_t sink = 0;
        std::string result;
        MpfrConverter mpfr;
        double ours = 1e300;
        double theirs = 1e300;
        // Alternate the two so that both see the same noise.
        for (int r = 0; r < repeat; ++r) {
            ours = std::min(ours, Fastest(1, [&] {
                                for (const Line& l : input.lines) {
                                    TransformNumberStr(l.srcBase, l.src, l.trgBase, l.precision,
                                                       result);
                                    sink += result.size();
                                }
                            }));
            theirs = std::min(theirs, Fastest(1, [&] {
                                  for (std::size_t i = 0; i < input.lines.size(); ++i) {
                                      const Line& l = input.lines[i];
                                      mpfr.convert(mpfrSources[i], l.srcBase, l.trgBase,
                                                   l.precision, result);
                                      sink += result.size();
                                  }
                              }));
        }
        std::size_t same = 0;
        std::string other;
        for (std::size_t i = 0; i < input.lines.size(); ++i) {
            const Line& l = input.lines[i];
            TransformNumberStr(l.srcBase, l.src, l.trgBase, l.precision, result);
            mpfr.convert(mpfrSources[i], l.srcBase, l.trgBase, l.precision, other);
            same += result == other ? 1u : 0u;
        }
        std::printf("| %s | %zu | %.0f | %.0f | %.2f× | %.1f %% |\n", input.name.c_str(),
                    input.lines.size(), n / ours, n / theirs, theirs / ours,
                    100.0 * static_cast<double>(same) / n);
        if (sink == 42) std::puts("");
    }

    std::printf(
        "\nWhole process: input file -> /dev/null (fastest of %d rounds; in each the cli and the "
        "floor run twice, in the order cli, floor, floor, cli; bc's rounds after theirs)\n\n",
        repeat);
    std::printf("| input | radixconv-cli --batch | I/O floor | bc | cli / floor | bc / cli |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const Input& input : inputs) {
        const std::string program = bc.empty() ? "" : WriteBcProgram(input);
        const auto [ours, base] =
            FastestPair({cli, "--batch"}, {floor}, input.path, repeat);
        // bc's rounds come after: it runs for seconds, and a program started right after it was
        // slower by half a millisecond, enough to tip the ratio of the two above.
        double theirs = 1e300;
        for (int r = 0; !program.empty() && r < repeat; ++r)
            theirs = std::min(theirs, RunOnce({bc, "-q"}, program).seconds);
        std::string bcCell = "-";
        std::string bcRatio = "-";
        if (!program.empty()) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f ms", theirs * 1e3);
            bcCell = cell;
            std::snprintf(cell, sizeof cell, "%.0f×", theirs / ours);
            bcRatio = cell;
            std::remove(program.c_str());
        }
        std::printf("| %s | %.1f ms | %.1f ms | %s | %.2f× | %s |\n", input.name.c_str(),
                    ours * 1e3, base * 1e3, bcCell.c_str(), ours / base, bcRatio.c_str());
    }

    if (!gmpLoop.empty()) {
        std::printf(
            "\nExact mode: input file -> /dev/null (fastest of %d rounds, each running the two "
            "programs in the order exact, GMP loop, GMP loop, exact)\n\n",
            repeat);
        std::printf(
            "| input | radixconv-cli --exact --batch | plain GMP loop | exact / GMP loop |\n");
        std::printf("|---|---:|---:|---:|\n");
        for (const Input& input : inputs) {
            const auto [ours, theirs] =
                FastestPair({cli, "--exact", "--batch"}, {gmpLoop}, input.path, repeat);
            std::printf("| %s | %.1f ms | %.1f ms | %.2f× |\n", input.name.c_str(), ours * 1e3,
                        theirs * 1e3, ours / theirs);
        }
    }

    if (node.empty()) return 0;
    if (nodeRepeat <= 0) nodeRepeat = 3 * repeat;
    std::printf(
        "\nUnder node: radixconv-cli --batch built for WebAssembly against the native one, input "
        "file -> /dev/null, each also on an empty input (start-up). In each of %d rounds the four "
        "take turns and each ratio is (node - node start-up) / (native - native start-up) of that "
        "round, in wall time and in the child's CPU time (user + system, all threads); the table "
        "gives the median of the rounds' ratios, their lowest and highest in brackets, and the "
        "median of each time\n\n",
        nodeRepeat);
    std::printf(
        "| input | node | node start-up | native | native start-up | node / native, wall | "
        "node / native, CPU |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Input& input : inputs) {
        std::vector<NodeRound> rounds(static_cast<std::size_t>(nodeRepeat));
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            NodeRound& round = rounds[r];
            // Start-up first in every other round, so that neither side always goes first.
            const auto runs = [&](bool empty) {
                const std::string in = empty ? std::string("/dev/null") : input.path;
                (empty ? round.nativeStart : round.native) = RunOnce({cli, "--batch"}, in);
                (empty ? round.wasmStart : round.wasm) = RunOnce({node, wasmCli, "--batch"}, in);
            };
            runs(r % 2 == 0);
            runs(r % 2 != 0);
        }
        const auto ms = [&](ProcessRun NodeRound::*run) {
            std::vector<double> values;
            for (const NodeRound& round : rounds) values.push_back((round.*run).seconds);
            return Median(values) * 1e3;
        };
        std::printf("| %s | %.1f ms | %.1f ms | %.1f ms | %.1f ms | %s | %s |\n",
                    input.name.c_str(), ms(&NodeRound::wasm), ms(&NodeRound::wasmStart),
                    ms(&NodeRound::native), ms(&NodeRound::nativeStart),
                    Spread(rounds, [](const NodeRound& r) { return r.wallRatio(); }).c_str(),
                    Spread(rounds, [](const NodeRound& r) { return r.cpuRatio(); }).c_str());
    }
    return 0;
}
