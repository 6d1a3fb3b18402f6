#!/usr/bin/env bash
# Every C++ source of the repository as the repository's .clang-format writes it: a file that
# clang-format would change fails, with the places it would change (clang-format -i FILE mends it).
#   CheckFormat.sh TOP [CLANG_FORMAT]
set -euo pipefail
top=$1
format=${2:-clang-format}
cd "$top"
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/data/*' | sort)
if ! report=$("$format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
    printf '%s\n' "$report" >&2
    mapfile -t unformatted < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
    echo "${#unformatted[@]} of ${#files[@]} files are not formatted: clang-format -i ${unformatted[*]}" >&2
    exit 1
fi
echo "All ${#files[@]} sources are formatted"
