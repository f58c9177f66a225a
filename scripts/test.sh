#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              developer build (warnings as errors) in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --release    optimised build (Release, -O3), as a user or packager builds it,
#                                with warnings as errors, in build-release/
#   scripts/test.sh --clang      the command line and its tests built with Clang (warnings as
#                                errors, no sanitizers, no window) in build-clang/
#   scripts/test.sh --soft       the extended real in software (RADIXCONV_SOFT_EXTENDED=ON), as
#                                every machine without the x87 computes it, in build-soft/
#   scripts/test.sh --aarch64    the command line and its tests cross-built for 64-bit ARM Linux
#                                in build-aarch64/, run through qemu-user (no window)
#   scripts/test.sh --wasm       the command line and its tests built for WebAssembly with
#                                Emscripten in build-wasm/, run under node (no window); GMP
#                                and MPFR for it are built once into a cache (scripts/wasm-deps.sh);
#                                and the web page (build-wasm/web/) with its tests in chromium
#                                and firefox-esr (installed with the npm modules before CTest)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=()
groups=(build gui test package)
case "${1:-}" in
  "") ;;
  --sanitize)
    dir=build-asan
    flags+=(-DENABLE_SANITIZERS=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  --release)
    dir=build-release
    flags+=(-DCMAKE_BUILD_TYPE=Release) ;;
  --clang)
    dir=build-clang
    groups=(build test clang)
    flags+=(-DCMAKE_CXX_COMPILER=clang++ -DRADIXCONV_BUILD_GUI=OFF) ;;
  --soft)
    dir=build-soft
    flags+=(-DRADIXCONV_SOFT_EXTENDED=ON) ;;
  --aarch64)
    dir=build-aarch64
    groups=(build test aarch64)
    flags+=(--toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DRADIXCONV_BUILD_GUI=OFF) ;;
  --wasm)
    dir=build-wasm
    groups=(build test wasm)
    flags+=(--toolchain cmake/toolchains/wasm32-emscripten.cmake -DRADIXCONV_BUILD_GUI=OFF) ;;
  *) echo "usage: scripts/test.sh [--sanitize | --release | --clang | --soft | --aarch64 | --wasm]" >&2; exit 2 ;;
esac

bash scripts/deps.sh "${groups[@]}"
if [[ $dir == build-wasm ]]; then
  # A build made with another folder of GMP and MPFR is configured afresh.
  flags+=("-DCMAKE_PREFIX_PATH=$(bash scripts/wasm-deps.sh "$dir")")
fi

# A toolchain is read on the first configure only; given again, CMake warns that it went unused.
if [[ -f $dir/CMakeCache.txt ]]; then
  kept=()
  skip=no
  for flag in ${flags[@]+"${flags[@]}"}; do
    if [[ $skip == yes ]]; then skip=no; continue; fi
    if [[ $flag == --toolchain ]]; then skip=yes; continue; fi
    kept+=("$flag")
  done
  flags=(${kept[@]+"${kept[@]}"})
fi

# A CMake warning while configuring counts as a failure.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON -DBUILD_TESTING=ON "${flags[@]}" 2>&1 | tee "$log"
if grep -q 'CMake Warning' "$log"; then
  echo "test.sh: CMake warned while configuring" >&2
  exit 1
fi
cmake --build "$dir" --parallel "$(nproc)"
# The page's browser tests need the browsers and the npm modules; CTest only checks they are there.
if [[ $dir == build-wasm ]]; then
  bash web/tests/prepare.sh
fi
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
