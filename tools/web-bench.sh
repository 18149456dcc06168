#!/usr/bin/env bash
# The web build's figures beside the desktop build's, in one run (make bench-web):
#
#   tools/web-bench.sh [SITE] [NATIVE-BUILD]
#
# LOGLARK_BENCH_JSON=FILE keeps every figure; LOGLARK_BENCH_FRAMES sets the drawn runs' length.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
export LOGLARK_WEB_SITE=$(cd "${1:-$root/build-web/site}" && pwd)
export LOGLARK_NATIVE_BUILD=$(cd "${2:-$root/build}" && pwd)
"$here/web-npm.sh"
exec node "$root/web/test/bench.mjs"
