#!/usr/bin/env bash
# Builds the Debian package from this tree: a release build with Debian's hardening flags in
# build-package/, then CPack. Prints the path of radixconv_<version>_amd64.deb and checks it with
# lintian (errors fail, warnings are shown).
#   scripts/package.sh            build the package
#   scripts/package.sh --install  build it, then install it with apt-get (needs root)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build gui package

dir=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
rm -f "$dir"/radixconv_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)

deb=$(ls "$dir"/radixconv_*_amd64.deb)
echo "$deb"
lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$dir/lintian.txt" >&2
if grep -q '^E: ' "$dir/lintian.txt"; then
  echo "package.sh: lintian reports errors" >&2
  exit 1
fi

if [[ "${1:-}" == "--install" ]]; then
  apt-get install -y "./$deb"
fi
