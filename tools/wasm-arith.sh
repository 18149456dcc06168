#!/usr/bin/env bash
# The rules' arithmetic in WebAssembly: the engine's sines and logarithms, the float text forms,
# the random streams and the rotation and projection helpers, built with emscripten and run
# under node, must give the digests every native build gives (tests/arith). A quick check,
# without the browser build's libraries, of what the browser's seeded runs rest on.
#
#   tools/wasm-arith.sh [OUT]        OUT defaults to build-web/arith
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web/arith}" && cd "${1:-$root/build-web/arith}" && pwd)
# Debian's emscripten runs under whatever node the machine has; its modules are Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

"$here/setup.sh" "$here/web-packages.txt"
# glm alone from the system's headers: the rest of /usr/include is the desktop's C library.
mkdir -p "$out/include"
ln -sfn /usr/include/glm "$out/include/glm"
sources=(tests/arith/ArithmeticCheck.cpp tests/arith/ArithmeticDigests.cpp engine/core/Random.cpp)
for f in "$root"/engine/math/*.cpp; do sources+=("${f#"$root"/}"); done
# The same flags that matter as the game's: C++20, no fused multiply-add.
(cd "$root" && em++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Werror -I. -isystem "$out/include" \
    "${sources[@]}" -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$out/arith.js")
node "$out/arith.js"
