#!/usr/bin/env bash
# Builds the game's web site into OUT/site (make web):
#
#   tools/web.sh [OUT] [JOBS]        OUT defaults to build-web
#
# OUT/deps   the libraries, from Debian's sources (tools/web-deps.sh; once, then cached)
# OUT/fonts  the font subsets (tools/web-fonts.sh)
# OUT/cmake  the emscripten build of the game (and of its command line for node, which paints
#            the home-screen icons into OUT/icons)
# OUT/site   index.html and everything it loads, with the app's manifest and its service worker:
#            put this folder on any static host
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
# Debian's emscripten runs under whatever node the machine has; its modules are Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

"$here/setup.sh" "$here/web-packages.txt"
"$here/web-deps.sh" "$out/deps" "$(( jobs > 4 ? 4 : jobs ))"
"$here/web-fonts.sh" "$out/fonts"

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLOGLARK_TESTS=OFF -DLOGLARK_BENCH=OFF -DLOGLARK_WERROR="${WERROR:-OFF}" \
    "-DLOGLARK_WEB_DEPS=$out/deps/prefix" "-DLOGLARK_WEB_FONTS=$out/fonts" > "$out/cmake.log" 2>&1 \
    || { cat "$out/cmake.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs" --target loglark loglark_node
# The icons, painted by the game's own painters (node's fetch would take the .wasm beside the
# script for an address, so it is off).
rm -rf "$out/icons"
node --no-experimental-fetch "$out/cmake/app/loglark_node.js" --data "$root/data" --export-icons "$out/icons" > "$out/icons.log" \
    || { cat "$out/icons.log" >&2; exit 1; }

site="$out/site"
rm -rf "$site.tmp"
mkdir -p "$site.tmp"
cp "$root"/web/site/* "$site.tmp/"
for f in loglark.js loglark.wasm loglark.worker.js loglark.data; do
    cp "$out/cmake/web/$f" "$site.tmp/"
done
# The manifest, the icons and the title's colours; then every file's digest into sw.js.
python3 "$here/web-site.py" "$site.tmp" "$out/icons"
rm -rf "$site"
mv "$site.tmp" "$site"
echo "web site: $site ($(du -sb "$site" | cut -f1) bytes; make web-serve serves it at http://127.0.0.1:8080/)"
