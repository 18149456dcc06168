#!/usr/bin/env bash
# Renders the contact sheets of the world's looks as PNG pictures, without a display:
#   tools/contact_sheet.sh [BUILD_DIR] [OUT_DIR] [SCENE ...]
# BUILD_DIR defaults to build, OUT_DIR to contact-sheets; without scenes it renders every
# sheet (figures, figures1..6, lanterns, signs, logos, maps, maps-night, map01..10 by day and by night).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-contact-sheets}
shift $(( $# > 2 ? 2 : $# ))
exe="$build/app/loglark"
if [[ ! -x "$exe" ]]; then
    echo "contact_sheet: $exe is missing; build first (make build, or cmake --build $build)" >&2
    exit 1
fi
scenes=("$@")
if [[ ${#scenes[@]} -eq 0 ]]; then
    scenes=(figures figures1 figures2 figures3 figures4 figures5 figures6 lanterns signs logos maps maps-night)
    for c in 01 02 03 04 05 06 07 08 09 10; do scenes+=("map$c" "map$c-night"); done
fi
mkdir -p "$out"
for s in "${scenes[@]}"; do
    # Enough frames for the idle poses to settle and the particles to fill in.
    SDL_VIDEODRIVER=offscreen "$exe" --scene "$s" --frames "${FRAMES:-40}" --size "${SIZE:-1280x720}" \
        --screenshot "$out/$s.png" >/dev/null
    echo "$out/$s.png"
done
