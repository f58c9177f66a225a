#!/usr/bin/env bash
# Installs the Debian packages that a group of jobs needs, only those that are missing.
# Quick when everything is there.
#   scripts/deps.sh GROUP...   (build, gui, test, clang, bench, fuzz, screenshots, package,
#                               aarch64, wasm, web, npm)
# A name with an architecture (libgmp-dev:arm64) is a multiarch package: that architecture is
# added to dpkg's first.
set -euo pipefail

declare -A group=(
  [build]="g++ cmake ninja-build pkg-config libgmp-dev"
  [gui]="qt6-base-dev qt6-translations-l10n fonts-liberation2 fonts-dejavu-core librsvg2-bin"
  # The second compiler the README promises; it builds with GCC's C++ library (from g++ above).
  [clang]="clang"
  [test]="libgtest-dev libgmock-dev libmpfr-dev libgmp-dev xvfb xauth x11-utils xdotool xclip libx11-dev parallel bash-completion strace python3 at-spi2-core python3-pyatspi dbus bc"
  [bench]="libbenchmark-dev libmpfr-dev libgmp-dev libx11-dev hyperfine bc xvfb xauth x11-utils xdotool time valgrind"
  [fuzz]="clang libclang-rt-14-dev"
  [screenshots]="xvfb xauth x11-utils xdotool imagemagick"
  [package]="dpkg-dev file fakeroot lintian desktop-file-utils appstream man-db groff-base"
  # The page's browser tests: Debian's chromium and firefox-esr, driven by puppeteer-core from
  # npm (web/); npm comes with node from some sources, from its own package on Debian (the npm
  # group, installed in a call of its own: asked for together with such a node, apt refuses).
  [web]="chromium firefox-esr nodejs python3"
  [npm]="npm"
  [aarch64]="crossbuild-essential-arm64 qemu-user libgmp-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libmpfr-dev:arm64"
  # WebAssembly: Emscripten (which brings node); GMP and MPFR are built from Debian's sources
  # of the versions installed natively (apt-get source needs dpkg-dev, GMP's configure m4), and
  # GoogleTest from the sources Debian ships in /usr/src/googletest; rsvg-convert draws the
  # page's icons.
  [wasm]="emscripten libgmp-dev libmpfr-dev googletest dpkg-dev make m4 librsvg2-bin"
)

wanted=()
for g in "$@"; do
  [[ -n "${group[$g]+x}" ]] || { echo "deps.sh: unknown group '$g'" >&2; exit 2; }
  for p in ${group[$g]}; do wanted+=("$p"); done
done

# Elsewhere than on Debian (or a system built on it) the names below are only a guide: say what
# is needed and go on; the build then names anything that is still missing.
if ! command -v dpkg-query >/dev/null; then
  echo "deps.sh: no dpkg here; install the equivalents of these Debian packages: ${wanted[*]}" >&2
  exit 0
fi

# A name without an architecture is this machine's package (or an architecture-independent one):
# with arm64 added, dpkg lists libgmp-dev once per architecture.
native=$(dpkg --print-architecture)
missing=()
for p in "${wanted[@]}"; do
  arches="$native all"
  [[ $p == *:* ]] && arches=${p##*:}
  installed=no
  while read -r arch status; do
    [[ " $arches " == *" $arch "* && $status == "install ok installed" ]] && installed=yes
  done < <(dpkg-query -W -f='${Architecture} ${Status}\n' "$p" 2>/dev/null || true)
  [[ $installed == yes ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
if [[ $(id -u) -ne 0 ]]; then
  echo "deps.sh: need root to install packages (run as root or install them yourself)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
for p in "${missing[@]}"; do
  if [[ $p == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${p##*:}"; then
    dpkg --add-architecture "${p##*:}"
  fi
done
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
