#!/usr/bin/env bash
# The fonts of the web site: subsets of Debian's Noto fonts holding the characters the game's
# texts use, one file per face (the CJK collections are 20 MB whole):
#
#   tools/web-fonts.sh OUT
#
# Latin (with Vietnamese) and Thai keep their whole blocks, which are small, so that any name
# or number of those scripts draws; each CJK face keeps the characters of its own language's
# table and the charts. Made again only when a text or this script changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
chart="$root/data/Chart"
core=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto

key=$( (cat "$0" "$chart"/*.txt) | sha256sum | cut -c1-16)
if [ -f "$out/.made" ] && [ "$(cat "$out/.made")" = "$key" ]; then exit 0; fi
for f in "$core/NotoSans-Regular.ttf" "$core/NotoSansThai-Regular.ttf" "$cjk/NotoSansCJK-Regular.ttc"; do
    [ -f "$f" ] || { echo "web fonts: $f is missing (Debian's fonts-noto-core and fonts-noto-cjk)" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out/text"

# Every character of the charts, and of each language table (code points as text for pyftsubset).
cat "$chart"/chart_*.txt > "$out/text/charts.txt"
latin='U+0020-007E,U+00A0-024F,U+0300-036F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2212,U+25A0-25FF,U+FFFD'
subset() {  # font-file face-number output text-files unicodes
    local font=$1 number=$2 name=$3 texts=$4 unicodes=$5
    cat $texts "$out/text/charts.txt" > "$out/text/$name.txt"
    pyftsubset "$font" --font-number="$number" --text-file="$out/text/$name.txt" --unicodes="$unicodes" \
        --layout-features='*' --name-IDs='*' --name-languages='*' --notdef-outline --no-hinting \
        --desubroutinize --output-file="$out/$name"
}
lng() { echo "$chart/lng_$1.txt"; }
all="$chart/lng_en.txt $chart/lng_vi.txt $chart/lng_id.txt"

subset "$core/NotoSans-Regular.ttf" 0 NotoSans-Regular.ttf "$all" "$latin"
subset "$core/NotoSans-Bold.ttf" 0 NotoSans-Bold.ttf "$all" "$latin"
subset "$core/NotoSansThai-Regular.ttf" 0 NotoSansThai-Regular.ttf "$(lng th)" 'U+0E00-0E7F,U+200B-200D,U+25CC'
subset "$core/NotoSansThai-Bold.ttf" 0 NotoSansThai-Bold.ttf "$(lng th)" 'U+0E00-0E7F,U+200B-200D,U+25CC'
# The faces of the collections: 0 Japanese, 1 Korean, 2 simplified Chinese. Kana whole (a name
# or a reading may use any), with the ideographic punctuation and full-width forms.
cjk_common='U+3000-303F,U+FF01-FF5E,U+30FC'
for weight in Regular Bold; do
    subset "$cjk/NotoSansCJK-$weight.ttc" 0 "NotoSansCJKjp-$weight.otf" "$(lng jp)" "$cjk_common,U+3040-30FF"
    subset "$cjk/NotoSansCJK-$weight.ttc" 1 "NotoSansCJKkr-$weight.otf" "$(lng ko)" "$cjk_common"
    subset "$cjk/NotoSansCJK-$weight.ttc" 2 "NotoSansCJKsc-$weight.otf" "$(lng cn)" "$cjk_common"
done
rm -rf "$out/text"
echo "$key" > "$out/.made"
echo "web fonts: $(du -cb "$out"/*.tt? "$out"/*.otf | tail -1 | cut -f1) bytes in $(ls "$out" | grep -c .) files"
