#!/usr/bin/env bash
# Runs radixconv-cli from build-app/ with the given arguments, building it first if needed; the
# build says nothing unless it fails, so the output is the program's alone.
#   scripts/cli.sh 16 1A,8 10 5
#   scripts/cli.sh --batch <numbers.tsv
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
if ! {
  bash "$root/scripts/deps.sh" build gui &&
    cmake -S "$root" -B "$root/build-app" -G Ninja -DBUILD_TESTING=OFF &&
    cmake --build "$root/build-app" --parallel "$(nproc)" --target radixconv-cli
} >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
exec "$root/build-app/cli/radixconv-cli" "$@"
