#!/usr/bin/env bash
# The limits a user can reach, measured on a release build of the command line (build-bench/):
#   - the time to answer a numeral of 1,000,000 characters (--batch) and an argument of 100,000
#     (the most one argument can hold on Linux is 128 KiB);
#   - the peak memory (maximum resident set) of --batch on 1 MB, 10 MB and 100 MB of input:
#     the reader streams in fixed blocks, so the three should be about the same;
#   - the peak memory of --batch on one line that never ends (/dev/zero, stopped after some
#     seconds), on 100 MB and 1 GB of one such line, and on a line just under the 16 MiB limit:
#     a line is held up to the limit and no further, so the first three should be about the same.
# Prints a small report; measures, asserts nothing. Usage: bench/limits.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DRADIXCONV_BUILD_GUI=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target radixconv-cli >/dev/null
cli=./build-bench/cli/radixconv-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "<seconds> s, <kB> kB peak" for one run of the command line.
measure() {
  local input=$1
  shift
  /usr/bin/time -q -f "%e s, %M kB peak" -o "$work/time" "$cli" "$@" <"$input" >/dev/null 2>&1 || true
  cat "$work/time"
}

{ printf '10\t'; head -c 1000000 /dev/zero | tr '\0' '1'; printf '\t16\t0\n'; } >"$work/million"
echo "numeral of 1,000,000 characters, --batch:  $(measure "$work/million" --batch)"
arg=$(head -c 100000 /dev/zero | tr '\0' '1')
echo "numeral of 100,000 characters, argument:   $(measure /dev/null 10 "$arg" 16 0)"

# A mix of results and errors, cut at the size; the last line has no newline.
lines=$'16\t1A,8\t10\t5\n10\t0,1\t2\t80\n10\t9223372036854775808\t16\t0\n2\t101,101\t10\t10\nabc\t1\t2\t3'
for size in 1000000 10000000 100000000; do
  yes "$lines" | head -c "$size" >"$work/batch" || true
  echo "--batch on $((size / 1000000)) MB ($(wc -l <"$work/batch") newlines):  $(measure "$work/batch" --batch)"
done

# Prints "<seconds> s, <kB> kB peak" for a run stopped after $1 seconds (its status is ignored).
measure_for() {
  local seconds=$1 input=$2
  shift 2
  /usr/bin/time -q -f "%e s, %M kB peak" -o "$work/time" timeout "$seconds" "$cli" "$@" \
    <"$input" >/dev/null 2>&1 || true
  cat "$work/time"
}
echo "--batch on /dev/zero, stopped after 5 s:  $(measure_for 5 /dev/zero --batch)"
for size in 100000000 1000000000; do
  echo "--batch on one line of $((size / 1000000)) MB:  $(head -c "$size" /dev/zero | measure /dev/stdin --batch)"
done
{ printf '10\t'; head -c $((16777216 - 8)) /dev/zero | tr '\0' 1; printf '\t16\t0\n'; } >"$work/limit"
echo "--batch on a line of exactly 16 MiB:  $(measure "$work/limit" --batch)"
