#!/usr/bin/env bash
# Spreading the batch with GNU parallel, as the README mentions and the manual page shows it: the
# blocks of whole lines come back in the input's order, so the output is that of one process, byte
# for byte.
# Usage: parallel.sh PATH_TO_BENCH_INPUT PATH_TO_RADIXCONV_CLI
set -uo pipefail
input=$1
cli=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
fail=0

# The seeded input S (100,000 lines, about 2.5 MB), and the same with three failing lines about
# 1 MB apart, so that each lands in its own block of 256 kB.
"$input" S >"$work/good.tsv"
awk -v OFS='\t' '{ print } NR % 40000 == 1 { print 10, 5, 0, 3 }' "$work/good.tsv" >"$work/mixed.tsv"

# run NAME INPUT STATUS_OF_ONE STATUS_OF_PARALLEL PARALLEL_OPTIONS...
run() {
  local name=$1 in=$2 want_one=$3 want_many=$4
  shift 4
  "$cli" --batch <"$in" >"$work/one.out"
  local one=$?
  parallel --will-cite "$@" --pipe --keep-order "$cli" --batch <"$in" >"$work/many.out" 2>"$work/many.err"
  local many=$?
  [[ $one == "$want_one" ]] || { echo "FAIL $name: one process exits $one, expected $want_one"; fail=1; }
  [[ $many == "$want_many" ]] || { echo "FAIL $name: parallel exits $many, expected $want_many"; fail=1; }
  [[ -s $work/many.err ]] && { echo "FAIL $name: parallel wrote to standard error:"; cat "$work/many.err"; fail=1; }
  cmp "$work/one.out" "$work/many.out" || { echo "FAIL $name: the outputs differ"; fail=1; }
  [[ $(wc -l <"$work/many.out") == $(wc -l <"$in") ]] || { echo "FAIL $name: not one line per line"; fail=1; }
}

run default_blocks "$work/good.tsv" 0 0
run small_blocks "$work/good.tsv" 0 0 --block 256k
# The status counts the blocks that held a failing line.
run failing_lines "$work/mixed.tsv" 1 3 --block 256k
# The remote-hosts option, with ':' (this machine) as the only host.
run sshlogin_this_machine "$work/mixed.tsv" 1 3 -S : --block 256k
exit $fail
