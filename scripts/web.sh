#!/usr/bin/env bash
# The converter as a web page: builds it into build-wasm/web/ (index.html and what it loads) with
# the WebAssembly build of scripts/test.sh --wasm, then serves that folder.
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8080/ until Ctrl+C
#   scripts/web.sh --build-only    build, print where the page is, and stop
#   scripts/web.sh --screenshots [FOLDER]
#                                  build, then take the README's pictures with headless chromium
#                                  into FOLDER (default web/screenshots/) and print the page's
#                                  times: opening to the first result (also under Slow 4G with a
#                                  4x slower processor: first visit as served, with gzip, and
#                                  after one visit), one click
# RADIXCONV_WEB_PORT changes the port. The folder needs no server: open its index.html as a file,
# or copy the folder to any static host.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
case "${1:-}" in
  "") ;;
  --build-only) mode=build ;;
  --screenshots) mode=screenshots ;;
  *) echo "usage: scripts/web.sh [--build-only | --screenshots [FOLDER]]" >&2; exit 2 ;;
esac

dir=build-wasm
bash scripts/deps.sh build wasm
# A build made with another folder of GMP and MPFR is configured afresh.
prefix=$(bash scripts/wasm-deps.sh "$dir")
if [[ ! -f $dir/CMakeCache.txt ]]; then
  # Configured as scripts/test.sh --wasm configures it, so the two share one build.
  cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON -DBUILD_TESTING=ON \
    --toolchain cmake/toolchains/wasm32-emscripten.cmake -DRADIXCONV_BUILD_GUI=OFF \
    "-DCMAKE_PREFIX_PATH=$prefix"
fi
cmake --build "$dir" --target web --parallel 2

page=$PWD/$dir/web
port=${RADIXCONV_WEB_PORT:-8080}
echo "The page: $page/index.html"
echo "  as a file: file://$page/index.html"
case $mode in
  build) ;;
  screenshots)
    bash web/tests/prepare.sh
    RADIXCONV_WEB_DIR=$page node web/tests/screenshots.mjs "${2:-web/screenshots}" ;;
  serve)
    echo "  served at:  http://127.0.0.1:$port/  (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 "$port" --directory "$page" ;;
esac
