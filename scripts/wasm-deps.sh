#!/usr/bin/env bash
# Builds GMP (with its C++ interface) and MPFR for WebAssembly with Emscripten, from Debian's
# source packages of the versions the native build uses, once: the result is kept in a cache
# folder outside the repository that later builds reuse. Prints that folder (the install prefix)
# on standard output; everything else goes to standard error. Each BUILD_DIR given, a CMake
# build configured with another folder of GMP and MPFR (an older version of this script), loses
# its CMakeCache.txt, so that it is configured afresh: what pkg-config found stays in the cache.
#   scripts/wasm-deps.sh [BUILD_DIR...]
# The folder is
#   ${XDG_CACHE_HOME:-$HOME/.cache}/radixconv/wasm-<emcc>-gmp-<version>-mpfr-<version>-weh
# ("weh": GMP's C++ interface built with WebAssembly's exceptions, as the project is; the two
# kinds of exceptions do not link together); removing it builds again. The first build takes
# several minutes (GMP's configure and its hundreds of small sources); apt-get source needs a
# deb-src entry, added below when none serves.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh wasm

say() { echo "wasm-deps.sh: $*" >&2; }
# Emscripten's optimiser runs under node and needs Debian's acorn module (node-acorn).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# The same versions as the native libraries, so both builds compute with the same code.
source_version() { dpkg-query -W -f='${source:Version}' "$1:$(dpkg --print-architecture)"; }
gmp_version=$(source_version libgmp-dev)
mpfr_version=$(source_version libmpfr-dev)
emcc_version=$(emcc -dumpversion)
plain() { echo "${1#*:}"; }  # the version without its epoch, for a folder name
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/radixconv/wasm-$emcc_version-gmp-$(plain "$gmp_version")-mpfr-$(plain "$mpfr_version")-weh
stamp=$prefix/.complete

# Prints the prefix, once the libraries are there, after dropping the stale build caches.
finish() {
  local dir
  for dir in "${build_dirs[@]}"; do
    if [[ -f $dir/CMakeCache.txt ]] &&
      ! grep -qx "CMAKE_PREFIX_PATH:[A-Z]*=$prefix" "$dir/CMakeCache.txt"; then
      rm "$dir/CMakeCache.txt"
    fi
  done
  echo "$prefix"
}
build_dirs=("$@")

if [[ -f $stamp ]]; then
  finish
  exit 0
fi

mkdir -p "$(dirname "$prefix")"
# One build at a time: a second caller waits for the first and then finds the stamp.
exec 9>"$prefix.lock"
flock 9
if [[ -f $stamp ]]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src line for the archive the packages come from. The system's own
# entries are copied with the type changed, into a file of our own, only when none serves yet.
if ! apt-cache showsrc gmp 2>/dev/null | grep -q '^Package: gmp$'; then
  if [[ $(id -u) -ne 0 ]]; then
    say "no deb-src entry for Debian's sources; add one (as root) or run this as root"
    exit 1
  fi
  list=/etc/apt/sources.list.d/radixconv-deb-src.sources
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  elif [[ -f /etc/apt/sources.list ]]; then
    list=/etc/apt/sources.list.d/radixconv-deb-src.list
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$list"
  else
    say "found no Debian archive entry to take the deb-src entry from"
    exit 1
  fi
  say "added $list"
  apt-get update -qq
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"

say "fetching the sources of gmp $gmp_version and mpfr4 $mpfr_version"
(cd "$work" && apt-get source -q "gmp=$gmp_version" "mpfr4=$mpfr_version" >"$work/source.log" 2>&1) ||
  { cat "$work/source.log" >&2; say "apt-get source failed"; exit 1; }

jobs=$(nproc)
(( jobs > 2 )) && jobs=2

# GMP: plain C (no assembly for an unknown CPU), with the C++ interface, static only.
say "building GMP for WebAssembly (several minutes)"
src=$(find "$work" -maxdepth 1 -type d -name 'gmp-*' | head -1)
# Debian's source has no doc/ (its manual is not free enough for main) and drops it from
# configure.ac and Makefile.am, then regenerates with autoreconf; the same two cuts in the
# generated files spare the autotools.
sed -i -e 's| doc/Makefile||' "$src/configure"
sed -i -e 's|^\(SUBDIRS = .*\) doc$|\1|' "$src/Makefile.in"
(
  cd "$src" &&
    emconfigure ./configure --host none --prefix="$prefix" --disable-assembly --enable-cxx \
      --disable-shared --enable-static CFLAGS=-O2 CXXFLAGS="-O2 -fwasm-exceptions" &&
    emmake make -j"$jobs" &&
    emmake make install
) >"$work/gmp.log" 2>&1 || { tail -40 "$work/gmp.log" >&2; say "GMP failed"; exit 1; }

say "building MPFR for WebAssembly"
src=$(find "$work" -maxdepth 1 -type d -name 'mpfr4-*' | head -1)
(
  cd "$src" &&
    emconfigure ./configure --host none --prefix="$prefix" --with-gmp="$prefix" \
      --disable-shared --enable-static --disable-thread-safe CFLAGS=-O2 &&
    emmake make -j"$jobs" &&
    emmake make install
) >"$work/mpfr.log" 2>&1 || { tail -40 "$work/mpfr.log" >&2; say "MPFR failed"; exit 1; }

touch "$stamp"
finish
