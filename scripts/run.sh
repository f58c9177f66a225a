#!/usr/bin/env bash
# Builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build gui
cmake -S . -B build-app -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build build-app --parallel "$(nproc)" --target radixconv
exec ./build-app/ui/radixconv
