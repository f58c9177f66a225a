#!/usr/bin/env bash
# What the browser tests need: Debian's chromium and firefox-esr (scripts/deps.sh web; npm too
# where node came without it), and the npm modules, puppeteer-core and what it needs (never a
# browser), into web/node_modules from web/package-lock.json when they are missing or older than
# the lock file. Installs what is missing and is quick when everything is there; scripts/test.sh
# --wasm runs it before CTest.
#   web/tests/prepare.sh           install what is missing
#   web/tests/prepare.sh --check   install nothing: say what is missing and fail (the first
#                                  browser test entry of CTest)
set -euo pipefail
cd "$(dirname "$0")/../.."

stamp=web/node_modules/.package-lock.json
if [[ ${1:-} == --check ]]; then
  missing=()
  for browser in "${RADIXCONV_CHROMIUM:-/usr/bin/chromium}" "${RADIXCONV_FIREFOX:-/usr/bin/firefox-esr}"; do
    [[ -x $browser ]] || missing+=("$browser")
  done
  [[ -f $stamp && ! web/package-lock.json -nt $stamp ]] || missing+=("web/node_modules (npm modules)")
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "prepare.sh: missing for the browser tests: ${missing[*]}" >&2
    echo "  install them with: bash web/tests/prepare.sh   (scripts/test.sh --wasm runs it)" >&2
    exit 1
  fi
  echo "prepare.sh: chromium, firefox-esr and the npm modules are there"
  exit 0
fi

# One group per call: where node comes with npm, asking for Debian's npm in the same apt call
# as nodejs conflicts with it.
bash scripts/deps.sh web
command -v npm >/dev/null || bash scripts/deps.sh npm

cd web
if [[ -f $stamp && $stamp -nt package-lock.json ]]; then
  exit 0
fi
# --ignore-scripts: no install step runs, so nothing downloads a browser of its own.
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
