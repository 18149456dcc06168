#!/usr/bin/env bash
# Holds every C++ file of the tree to .clang-format (Debian's clang-format 14, which
# tools/setup.sh installs; another version may wrap a line differently).
#   tools/format-check.sh          exit status 1 and the files that differ
#   tools/format-check.sh --fix    formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[[ ${1:-} == --fix ]] && fix=1
if ! command -v clang-format > /dev/null; then
    echo "format-check: clang-format is not installed (tools/setup.sh installs it)" >&2
    exit 2
fi
files=()
while IFS= read -r f; do files+=("$f"); done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if ((fix)); then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i --style=file
    echo "format: ${#files[@]} files formatted"
    exit 0
fi
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 sh -c '
    for f; do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
if [[ -n $differ ]]; then
    echo "$differ"
    echo "$(echo "$differ" | wc -l) file(s) differ from .clang-format: tools/format-check.sh --fix formats them" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format has them"
