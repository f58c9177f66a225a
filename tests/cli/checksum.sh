#!/usr/bin/env bash
# Pins the whole batch output of a seeded input: the SHA-256 of what `radixconv-cli --batch`
# (or, with --exact after the sum, `radixconv-cli --exact --batch`) writes must stay what it was,
# digit for digit, whatever is done for speed.
# Usage: checksum.sh PATH_TO_BENCH_INPUT PATH_TO_RADIXCONV_CLI SHAPE EXPECTED_SHA256 [--exact]
set -euo pipefail
input=$1
cli=$2
shape=$3
expected=$4
mode=("${@:5}")

got=$("$input" "$shape" | "$cli" ${mode[@]+"${mode[@]}"} --batch | sha256sum)
got=${got%% *}
if [[ "$got" != "$expected" ]]; then
  echo "batch output${mode[*]:+ (${mode[*]})} of shape $shape: sha256 $got, expected $expected" >&2
  exit 1
fi
