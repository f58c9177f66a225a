#!/usr/bin/env bash
# Installs the browser tests' npm modules (puppeteer-core and what it needs, never a browser)
# into web/node_modules from web/package-lock.json, only when they are missing or older than the
# lock file. Quick when they are there.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v npm >/dev/null; then
  echo "modules.sh: npm is missing (scripts/deps.sh npm installs Debian's)" >&2
  exit 1
fi
stamp=node_modules/.package-lock.json
if [[ -f $stamp && $stamp -nt package-lock.json ]]; then
  exit 0
fi
# --ignore-scripts: no install step runs, so nothing downloads a browser of its own.
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
