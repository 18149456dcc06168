#!/usr/bin/env bash
# The browser tests' npm packages (web/test/package-lock.json), installed once per lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir="$here/../web/test"
if ! command -v npm >/dev/null; then
    list=$(mktemp)
    echo npm > "$list"
    "$here/setup.sh" "$list"
    rm -f "$list"
fi
stamp="$dir/node_modules/.loglark-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$stamp" "$dir/package-lock.json"; then
    # puppeteer-core drives the system's Chromium and downloads no browser.
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$dir/package-lock.json" "$stamp"
fi
