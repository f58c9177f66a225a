#!/usr/bin/env bash
# Builds the benchmarks (Release, -O2, in build-bench/) and runs them. Manual: CI never runs it.
#   scripts/bench.sh            all four below
#   scripts/bench.sh micro      Google Benchmark micro-benchmarks of single conversions
#   scripts/bench.sh compare    side by side on the seeded inputs S and F: our engine and MPFR in
#                               process; radixconv-cli --batch and the I/O floor as processes,
#                               taking turns (cli, floor, floor, cli), then bc;
#                               radixconv-cli --exact --batch and the plain GMP loop likewise;
#                               the command line built for WebAssembly (build-wasm-bench/, Release
#                               -O2) under node against the native one, when Emscripten is there:
#                               41 rounds (--node-repeat), each taking its own start-ups off, the
#                               median of the rounds' ratios in wall and in CPU time, with their
#                               lowest and highest
#   scripts/bench.sh exact      one exact conversion of 10^5, 10^6 and 10^7 digits against GMP's
#                               own mpz_set_str + mpz_get_str on a number of that size
#   scripts/bench.sh startup    the window's start-up under Xvfb: median of 15, peak memory
# The machine is shared and noisy: compare the ratios within one run, not figures across runs.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
case $what in
  all | micro | compare | exact | startup) ;;
  *) echo "usage: scripts/bench.sh [all|micro|compare|exact|startup]" >&2; exit 2 ;;
esac

bash scripts/deps.sh build gui bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUILD_TESTING=OFF -DRADIXCONV_BUILD_GUI=ON \
  -DRADIXCONV_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)"
bin=build-bench/bench

if [[ $what == all || $what == micro ]]; then
  echo "## Micro-benchmarks"
  "$bin/bench_micro" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true
fi

if [[ $what == all || $what == compare ]]; then
  echo "## Side by side"
  mkdir -p build-bench/data
  "$bin/bench_input" S >build-bench/data/S.tsv
  "$bin/bench_input" F >build-bench/data/F.tsv
  wasm=()
  if command -v emcc >/dev/null && command -v node >/dev/null; then
    # GMP and MPFR for WebAssembly come from a cache (scripts/wasm-deps.sh); the first time they
    # are built, for several minutes.
    # What pkg-config found stays in the cache: another folder of GMP and MPFR, a fresh configure.
    prefix=$(bash scripts/wasm-deps.sh build-wasm-bench)
    # A toolchain is read on the first configure only (given again, CMake warns it went unused).
    toolchain=()
    [[ -f build-wasm-bench/CMakeCache.txt ]] ||
      toolchain=(--toolchain cmake/toolchains/wasm32-emscripten.cmake)
    cmake -S . -B build-wasm-bench -G Ninja ${toolchain[@]+"${toolchain[@]}"} \
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUILD_TESTING=OFF \
      -DRADIXCONV_BUILD_GUI=OFF "-DCMAKE_PREFIX_PATH=$prefix" >/dev/null
    cmake --build build-wasm-bench --parallel "$(nproc)" --target radixconv-cli
    wasm=(--node "$(command -v node)" --wasm-cli build-wasm-bench/cli/radixconv-cli.js
      --node-repeat 41)
  else
    echo "bench.sh: no Emscripten (emcc) or node: the WebAssembly comparison is skipped" \
      "(scripts/deps.sh wasm installs them)" >&2
  fi
  "$bin/bench_compare" --cli build-bench/cli/radixconv-cli --floor "$bin/bench_floor" \
    --bc "$(command -v bc)" --gmp-loop "$bin/bench_gmp_loop" ${wasm[@]+"${wasm[@]}"} --repeat 7 \
    S=build-bench/data/S.tsv F=build-bench/data/F.tsv
fi

if [[ $what == all || $what == exact ]]; then
  echo "## Exact mode by size"
  "$bin/bench_exact_sizes" --repeat 3
fi

if [[ $what == all || $what == startup ]]; then
  echo "## Window start-up"
  window=build-bench/ui/radixconv
  if [[ ! -x $window ]]; then
    echo "no window program at $window: this build has none" >&2
    [[ $what == all ]] && exit 0
    exit 1
  fi
  # Qt wants a private runtime folder; Xvfb picks a free display and tells its number.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
  read -r -t 20 display <&3
  DISPLAY=:$display "$bin/bench_startup" --runs 15 \
    --title "Преобразование представления чисел" -- "$window"
fi
