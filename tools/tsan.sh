#!/usr/bin/env bash
# Builds the named test binaries in a ThreadSanitizer build folder and runs each of them; a race
# (or any other report) fails the run. Names with no such target yet are skipped, saying so.
#   tools/tsan.sh build-tsan 4 test_engine_audio test_game_sound
set -euo pipefail
build=${1:?usage: tools/tsan.sh BUILD JOBS TEST...}
jobs=${2:?usage: tools/tsan.sh BUILD JOBS TEST...}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)

known=$(ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p')
targets=()
for t in "$@"; do
  if grep -qx "$t" <<<"$known"; then targets+=("$t"); else echo "tsan: no target $t yet, skipped"; fi
done
[ ${#targets[@]} -gt 0 ] || { echo "tsan: none of the tests exist" >&2; exit 1; }

cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Reports fail at once; the tests run from the source folder, as ctest runs them, JOBS binaries at
# a time (most of their time is one thread waiting on another).
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
export LOGLARK_SOURCE_DIR="$here"
cd "$here"
# A test binary sits in the tests folder of the part that builds it (tests/, server/tests/).
binary() { find "$build" -path '*/CMakeFiles' -prune -o -type f -name "$1" -perm -u+x -print -quit; }
run_one() {
  local status=0
  "$(binary "$1")" --gtest_brief=1 > "$build/$1.tsan.log" 2>&1 || status=$?
  echo "$status" > "$build/$1.tsan.status"
}
running=()
for t in "${targets[@]}"; do
  rm -f "$build/$t.tsan.status"
  run_one "$t" &
  running+=($!)
  if [ ${#running[@]} -ge "$jobs" ]; then
    wait -n || true
    alive=()
    for p in "${running[@]}"; do kill -0 "$p" 2>/dev/null && alive+=("$p"); done
    running=("${alive[@]}")
  fi
done
wait
status=0
for t in "${targets[@]}"; do
  if [ "$(cat "$build/$t.tsan.status" 2>/dev/null)" = 0 ]; then
    echo "ok   $t ($(grep -o '[0-9]* tests\? from' "$build/$t.tsan.log" | head -1 | grep -o '^[0-9]*') tests)"
  else
    echo "FAIL $t under ThreadSanitizer:"
    grep -A30 -m1 'WARNING: ThreadSanitizer\|FAILED\|ERROR' "$build/$t.tsan.log" || tail -40 "$build/$t.tsan.log"
    status=1
  fi
done
exit $status
