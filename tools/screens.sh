#!/usr/bin/env bash
# Renders the screens a player meets around a run as PNG pictures, without a display:
#   tools/screens.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build, OUT_DIR to screens. What is rendered, by environment:
#   LANGS    languages (--lang), default "ko_KR th_TH"
#   SIZES    window sizes, default "1280x720 1950x900 1200x900" (16:9, 19.5:9, 4:3)
#   SCREENS  default "title options hud maptitle pause continue result reward reward-open mapskip"
#   SAFE     safe-area insets L,T,R,B in pixels for every picture (--safe-area), default none
#   ADS      how the local ad networks answer (--ads), default the standard test ads; with
#            banner=1 the banner's strip takes the bottom of every picture
#   JOBS     pictures made at once, default 4
# Each picture is OUT_DIR/LANG-SIZE-SCREEN.png. The game is driven as a player would: taps
# from --input scripts (placed where the buttons are on that screen shape) or the bot
# (--autoplay), and the frame of each picture is found from a headless run's trace of the same
# session, so the pictures land on the moments they are named after whatever the shape.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-screens}
exe="$build/app/loglark"
if [[ ! -x "$exe" ]]; then
    echo "screens: $exe is missing; build first (make build, or cmake --build $build)" >&2
    exit 1
fi
langs=${LANGS:-"ko_KR th_TH"}
sizes=${SIZES:-"1280x720 1950x900 1200x900"}
screens=${SCREENS:-"title options hud maptitle pause continue result reward reward-open mapskip"}
jobs=${JOBS:-4}
safe=${SAFE:-}
ads=${ADS:-}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

screen_args=()
[[ -n "$safe" ]] && screen_args=(--safe-area "$safe")
[[ -n "$ads" ]] && screen_args+=(--ads "$ads")
# A banner that always comes docks a strip of a seventh of the height (50 dp of 360) above the
# bottom inset; the windows' screen starts above it.
banner=0
[[ ",$ads," == *",banner=1,"* ]] && banner=1

# Window pixels (origin bottom-left) of a point given in UI units: the UI fits its 1280 x 720
# reference inside the safe area of the windows' screen (above a banner's strip), centred (the
# larger inset of each pair counts on both sides). x is from the screen's middle; y from the
# windows' middle too (pixel), or above the safe area's bottom for the menu, which stands along
# it (menu_pixel).
ui_pixel() {  # from size x y   (from: middle or bottom)
    local w=${2%x*} h=${2#*x}
    IFS=, read -r l t r b <<<"${safe:-0,0,0,0}"
    awk -v from="$1" -v w="$w" -v h="$h" -v l="$l" -v t="$t" -v r="$r" -v b="$b" -v x="$3" -v y="$4" \
        -v banner="$banner" 'BEGIN {
        strip = 0
        if (banner) { strip = int(100 * h / 720); if (strip < 100 * h / 720 - 0.001) strip++ }
        low = strip > 0 ? b + strip : 0; sb = strip > 0 ? 0 : b
        ew = w - 2 * (l > r ? l : r); eh = h - low - 2 * (t > sb ? t : sb);
        k = ew / 1280 < eh / 720 ? ew / 1280 : eh / 720;
        y0 = from == "bottom" ? low + sb : (low + h) / 2;
        printf "%d %d", w / 2 + x * k + 0.5, y0 + y * k + 0.5 }'
}
pixel() { ui_pixel middle "$@"; }
menu_pixel() { ui_pixel bottom "$@"; }

# Where the buttons are (UI units).
play_at() { menu_pixel "$1" 0 64; }          # the menu's play button
settings_at() { menu_pixel "$1" -226 64; }   # the menu's settings button
present_at() { pixel "$1" 215 86; }       # the result screen's first offer (the free present)
open_at() { pixel "$1" 0 -248; }          # the reward box's open button

# The frame of the first trace line matching a pattern (field 1), after frame $3.
frame_of() {  # trace pattern [after]
    awk -F'\t' -v p="$2" -v after="${3:-0}" '$0 ~ p && $1 > after { print $1; exit }' "$1"
}

# A headless run of a session, for its trace: lang size datadir tracefile args...
trace_run() {
    local lang=$1 size=$2 data=$3 trace=$4
    shift 4
    "$exe" --headless --lang "$lang" --size "$size" --data-dir "$data" --seed 1 --trace "$trace" \
        "${screen_args[@]}" "$@" >/dev/null 2>&1 || true
}

jobfile="$work/jobs"
: >"$jobfile"
# One picture: lang size screen frames datadir args...
picture() {
    local lang=$1 size=$2 screen=$3 frames=$4 data=$5
    shift 5
    rm -f "$out/$lang-$size-$screen.png"
    printf '%q ' env SDL_VIDEODRIVER=offscreen "$exe" --lang "$lang" --size "$size" --data-dir "$data" --seed 1 \
        --frames "$frames" --screenshot "$out/$lang-$size-$screen.png" "${screen_args[@]}" "$@" >>"$jobfile"
    echo >>"$jobfile"
}

wants() { [[ " $screens " == *" $1 "* ]]; }

for lang in $langs; do
    for size in $sizes; do
        tag="$lang-$size"
        dir="$work/$tag"
        mkdir -p "$dir"
        # Every picture starts from its own copy of a player's store, made here.
        fresh() { local d="$dir/data-$1"; rm -rf "$d"; mkdir -p "$d"; echo "$d"; }

        # The title, and the settings from its menu.
        wants title && picture "$lang" "$size" title 240 "$(fresh title)"
        if wants options; then
            echo "@240 tap $(settings_at "$size")" >"$dir/options.txt"
            picture "$lang" "$size" options 300 "$(fresh options)" --input "$dir/options.txt"
        fi

        # A run the bot plays: the HUD, and the map's banner at the first dawn.
        if wants hud || wants maptitle; then
            trace_run "$lang" "$size" "$(fresh bot)" "$dir/bot.trace" --autoplay=1 --frames 3000
            play=$(frame_of "$dir/bot.trace" 'to=PLAY')
            dawn=$(frame_of "$dir/bot.trace" 'state=Dawn' "$play")
            wants hud && picture "$lang" "$size" hud $((play + 240)) "$(fresh hud)" --autoplay=1
            [[ -n "$dawn" ]] && wants maptitle && picture "$lang" "$size" maptitle $((dawn + 45)) "$(fresh mt)" --autoplay=1
        fi

        # A run nobody taps: the runner is held up and falls behind. Pause, the count-down, the
        # results, and the free present opened there.
        echo "@240 tap $(play_at "$size")" >"$dir/run.txt"
        trace_run "$lang" "$size" "$(fresh run)" "$dir/run.trace" --input "$dir/run.txt" --frames 2400
        play=$(frame_of "$dir/run.trace" 'to=PLAY')
        over=$(frame_of "$dir/run.trace" 'to=GameOver_Continue')
        reward=$(frame_of "$dir/run.trace" 'to=GameOver_Reward')
        if wants pause; then
            { cat "$dir/run.txt"; echo "@$((play + 60)) key escape"; } >"$dir/pause.txt"
            picture "$lang" "$size" pause $((play + 90)) "$(fresh pause)" --input "$dir/pause.txt"
        fi
        wants continue && picture "$lang" "$size" continue $((over + 330)) "$(fresh cont)" --input "$dir/run.txt"
        wants result && picture "$lang" "$size" result $((reward + 150)) "$(fresh result)" --input "$dir/run.txt"
        { cat "$dir/run.txt"; echo "@$((reward + 150)) tap $(present_at "$size")"; } >"$dir/reward.txt"
        wants reward && picture "$lang" "$size" reward $((reward + 230)) "$(fresh reward)" --input "$dir/reward.txt"
        if wants reward-open; then
            { cat "$dir/reward.txt"; echo "@$((reward + 240)) tap $(open_at "$size")"; } >"$dir/open.txt"
            picture "$lang" "$size" reward-open $((reward + 340)) "$(fresh open)" --input "$dir/open.txt"
        fi

        # The map skip: a player who reached map 2 before presses play.
        if wants mapskip; then
            d=$(fresh skip)
            trace_run "$lang" "$size" "$d" "$dir/skip-setup.trace" --start-map 2 --autoplay=1
            picture "$lang" "$size" mapskip 330 "$d" --input "$dir/run.txt"
        fi
    done
done

# The pictures, a few at a time; each line of the job file is one command.
failed=0
xargs -P "$jobs" -I{} bash -c '{} >/dev/null 2>&1 || echo "screens: failed: {}" >&2' <"$jobfile" || failed=1
for lang in $langs; do
    for size in $sizes; do
        for s in $screens; do
            f="$out/$lang-$size-$s.png"
            if [[ -f "$f" ]]; then echo "$f"; else echo "screens: $f was not made" >&2; failed=1; fi
        done
    done
done
exit $failed
