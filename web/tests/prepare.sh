#!/usr/bin/env bash
# What the browser tests need, installed when missing and quick when there: Debian's chromium
# (scripts/deps.sh web; npm too where node came without it), and the npm modules, puppeteer-core
# and what it needs (never a browser), into web/node_modules from web/package-lock.json when
# they are missing or older than the lock file.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/deps.sh web
command -v npm >/dev/null || bash scripts/deps.sh npm

cd web
stamp=node_modules/.package-lock.json
if [[ -f $stamp && $stamp -nt package-lock.json ]]; then
  exit 0
fi
# --ignore-scripts: no install step runs, so nothing downloads a browser of its own.
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
