#!/usr/bin/env bash
# The browser tests (make test-web): the site of tools/web.sh in Debian's Chromium, headless,
# driven over the DevTools protocol by the tests of web/test (node's test runner,
# puppeteer-core from npm, pinned by web/test/package-lock.json), beside the desktop build
# whose traces the page's must equal.
#
#   tools/web-test.sh [SITE] [NATIVE-PROGRAM] [node --test options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
export LOGLARK_WEB_SITE=$(cd "${1:-$root/build-web/site}" && pwd)
export LOGLARK_NATIVE=$(realpath "${2:-$root/build/app/loglark}")
shift $(( $# > 2 ? 2 : $# ))
"$here/web-npm.sh"
cd "$root/web/test"
exec node --test --test-concurrency=1 "$@" tests/
