#!/usr/bin/env bash
# Builds the window program and radixconv-cli in build-app/, says where they are, and opens the
# window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build gui
cmake -S . -B build-app -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build build-app --parallel "$(nproc)" --target radixconv radixconv-cli
echo "The window:       build-app/ui/radixconv"
echo "The command line: build-app/cli/radixconv-cli  (or scripts/cli.sh ARGUMENTS...)"
exec ./build-app/ui/radixconv
