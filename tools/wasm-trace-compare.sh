#!/usr/bin/env bash
# The same seeded sessions through the desktop program and through the WebAssembly build of the
# same command line, run under node on the host's files: the bots' traces and reports (offers
# declined and taken, a start on map 6, a fixed clock) and a replay recorded by each played by
# both, byte for byte (tools/trace_compare.sh, both ways round).
#
#   tools/wasm-trace-compare.sh [NATIVE-PROGRAM] [SEEDS]     (SEEDS: default "1 2 3")
#
# It builds the browser build's libraries once (tools/web-deps.sh) and its objects in
# build-web/cmake, shared with make web; only the link is its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
native=$(realpath "${1:-$root/build/app/loglark}")
seeds=${2:-1 2 3}
out=${WEB_BUILD:-$root/build-web}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

"$here/setup.sh" "$here/web-packages.txt"
"$here/web-deps.sh" "$out/deps" "$(( jobs > 4 ? 4 : jobs ))"
# The options tools/web.sh gives, so that the two share one configuration (the fonts' folder
# stays as make web left it: this program reads the host's fonts).
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLOGLARK_TESTS=OFF -DLOGLARK_BENCH=OFF -DLOGLARK_WERROR="${WERROR:-OFF}" \
    "-DLOGLARK_WEB_DEPS=$out/deps/prefix" > "$out/cmake-node.log" 2>&1 \
    || { cat "$out/cmake-node.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs" --target loglark_node

# The program as trace_compare.sh calls one: node's fetch would take the .wasm beside the script
# for an address, so it is off; the data folder is named (node's program has no path of its own).
wasm="$out/cmake/app/loglark-node"
cat > "$wasm" <<SCRIPT
#!/bin/sh
exec node --no-experimental-fetch "$out/cmake/app/loglark_node.js" --data "$root/data" "\$@"
SCRIPT
chmod +x "$wasm"

export COMPARE_SIMULATE=0
echo "== the desktop's sessions and recording, played by both"
"$here/trace_compare.sh" "$native" "$wasm" "$seeds"
echo "== the WebAssembly build's recording, played by both"
"$here/trace_compare.sh" "$wasm" "$native" "${seeds%% *}"
