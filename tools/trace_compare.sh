#!/usr/bin/env bash
# Plays the same seeded sessions with two builds of the game and compares what they write, byte
# for byte: the bot's traces and reports (offers declined and taken, a start on map 6), a replay
# recorded by the first build played by both, and the difficulty report. A change that is not
# meant to change the rules must leave all of them identical.
#
#   tools/trace_compare.sh OLD_EXE NEW_EXE [SEEDS]     (SEEDS: default "1 2 3 4 5")
#
# COMPARE_SIMULATE=0 leaves out the difficulty report, for a program that cannot start worker
# processes (the WebAssembly one under node).
# Exit status 0 when every pair is identical; otherwise the first differing lines of each pair.
set -euo pipefail
if [[ $# -lt 2 ]]; then
    echo "usage: $0 OLD_EXE NEW_EXE [SEEDS]" >&2
    exit 2
fi
old=$1 new=$2
seeds=${3:-1 2 3 4 5}
work=$(mktemp -d "${TMPDIR:-/tmp}/loglark-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
compared=0
# run NAME EXE OUT ARGS...: one headless session on a player folder of its own.
run() {
    local name=$1 exe=$2 out=$3
    shift 3
    mkdir -p "$work/$name"
    "$exe" --headless --data-dir "$work/$name/player" --trace "$out.trace" --report "$@" \
        >"$out.report" 2>"$out.log" || echo "exit $?" >>"$out.report"
}
same() {  # NAME FILE_A FILE_B
    compared=$((compared + 1))
    if ! cmp -s "$2" "$3"; then
        failures=$((failures + 1))
        echo "DIFFERENT: $1" >&2
        diff "$2" "$3" | head -8 >&2 || true
    fi
}
pair() {  # NAME ARGS...
    local name=$1
    shift
    run "$name-old" "$old" "$work/$name-old" "$@"
    run "$name-new" "$new" "$work/$name-new" "$@"
    same "$name trace" "$work/$name-old.trace" "$work/$name-new.trace"
    same "$name report" "$work/$name-old.report" "$work/$name-new.report"
}

for s in $seeds; do
    pair "seed$s" --autoplay=3 --seed "$s"
    pair "seed$s-accept" --autoplay=3 --autoplay-accept --seed "$s"
done
first=${seeds%% *}
pair "map6" --autoplay=2 --seed "$first" --start-map 6 --autoplay-accept
pair "clock" --autoplay=2 --seed "$first" --autoplay-accept --clock 2027-01-01T10:00:00

# A replay recorded by the old build, played by both.
mkdir -p "$work/rec"
"$old" --headless --data-dir "$work/rec/player" --autoplay=2 --autoplay-accept --seed "$first" \
    --record "$work/replay.txt" >/dev/null 2>&1
pair "replay" --replay "$work/replay.txt"

if [[ ${COMPARE_SIMULATE:-1} != 0 ]]; then
    "$old" --simulate 3 --seed "$first" --jobs 2 >"$work/sim-old.txt" 2>/dev/null
    "$new" --simulate 3 --seed "$first" --jobs 2 >"$work/sim-new.txt" 2>/dev/null
    # The header names how long the batch took; everything else must match.
    sed -i '1s/played in [0-9:]* on/played on/' "$work/sim-old.txt" "$work/sim-new.txt"
    same "simulate" "$work/sim-old.txt" "$work/sim-new.txt"
fi

if [[ $failures -ne 0 ]]; then
    echo "$failures of $compared outputs differ" >&2
    exit 1
fi
echo "all $compared outputs identical"
