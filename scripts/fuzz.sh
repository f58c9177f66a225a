#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, sanitizers) in build-fuzz/ and runs each for a bounded
# time; any finding (crash, sanitizer report, broken property, leak, an input slower than the
# timeout) fails the script and leaves the input in build-fuzz/findings/.
#   scripts/fuzz.sh            about a minute per harness
#   scripts/fuzz.sh SECONDS    SECONDS per harness
# The seeds in fuzz/corpus/ stay as committed; what the fuzzer learns goes to build-fuzz/corpus/
# and is reused by the next run on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
bash scripts/deps.sh build fuzz

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRADIXCONV_FUZZ=ON -DRADIXCONV_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON \
  2>&1 | tee "$log"
if grep -q 'CMake Warning' "$log"; then
  echo "fuzz.sh: CMake warned while configuring" >&2
  exit 1
fi
cmake --build build-fuzz --parallel "$(nproc)"

# Per harness: the longest input worth trying. A numeral needs more than 16384 digits to reach
# the overflow of every base's power.
declare -A maxLen=([conversion]=17000 [strtoint]=256 [batch]=4096 [exact]=4096)

mkdir -p build-fuzz/findings
for h in conversion strtoint batch exact; do
  mkdir -p "build-fuzz/corpus/$h"
  echo "== fuzz_$h: ${seconds}s" >&2
  "./build-fuzz/fuzz/fuzz_$h" "build-fuzz/corpus/$h" "fuzz/corpus/$h" \
    -max_total_time="$seconds" -max_len="${maxLen[$h]}" -timeout=5 \
    -artifact_prefix="build-fuzz/findings/$h-" -print_final_stats=1
done
