#!/usr/bin/env bash
# Plays build/web/ in Debian's headless Chromium, driven by puppeteer-core (pinned in
# package-lock.json; its own browser download is skipped).
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
# One file at a time: the load times are measured with no second browser beside them.
exec node --test --test-concurrency=1 --test-reporter=tap budget.test.mjs serve.test.mjs page.test.mjs install.test.mjs
