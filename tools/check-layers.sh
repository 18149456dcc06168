#!/usr/bin/env bash
# Holds the includes of engine/ and game/ to their layers. A file may include its own layer and
# the ones below it, never one above:
#
#   game/flow                                                     flow
#   game/{anim,sound,world,runner,services,collection,ui}         presentation
#   game/{rules,data,progress,util}, game/Common.h                rules
#   engine/                                                       the engine (includes no game)
#
# A folder of game/ that is in no layer fails too, so that a new one is placed on purpose.
#   tools/check-layers.sh [ROOT]        exit status 1 on any include against the layers
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# layer PATH: the rank of a file or include path, empty for what no layer holds.
layer() {
    case $1 in
        engine/*) echo 0 ;;
        game/Common.h | game/rules/* | game/data/* | game/progress/* | game/util/*) echo 1 ;;
        game/anim/* | game/sound/* | game/world/* | game/runner/* | game/services/* | game/collection/* | game/ui/*) echo 2 ;;
        game/flow/*) echo 3 ;;
        game/*) echo unplaced ;;
    esac
}
names=(engine rules presentation flow)

failures=0
while IFS= read -r file; do
    from=$(layer "$file")
    if [[ $from == unplaced ]]; then
        echo "$file: in no layer (place its folder in tools/check-layers.sh and game/CMakeLists.txt)"
        failures=$((failures + 1))
        continue
    fi
    while IFS=: read -r line target; do
        to=$(layer "$target")
        [[ -z $to || $to == unplaced ]] && continue
        if ((to > from)); then
            echo "$file:$line: the ${names[from]} layer includes $target (${names[to]})"
            failures=$((failures + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
        sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(git ls-files --cached --others --exclude-standard -- 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp')

if ((failures)); then
    echo "$failures include(s) against the layers" >&2
    exit 1
fi
echo "layers: every include of engine/ and game/ runs downwards"
