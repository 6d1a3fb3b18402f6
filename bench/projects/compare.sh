#!/usr/bin/env bash
# The list window's lines of a full database (32,767 records, about 145 MB), read,
# made and sorted by `refdexor-cli list`, beside GNU `sort -f` of the same lines
# already in a text file, in one run (the list collates its letters, where sort -f
# only folds their case); then the time the window takes to open on
# that database until its lines are painted (offscreen, or under Xvfb when
# QT_QPA_PLATFORM is not set and a display is there).
#
# usage: bench/projects/compare.sh BUILD_DIR [RUNS]
#   BUILD_DIR configured with -DREFDEX_BENCH=ON -DCMAKE_BUILD_TYPE=Release and built.
set -euo pipefail

build=${1:?usage: compare.sh BUILD_DIR [RUNS]}
runs=${2:-11}
cli=$build/src/cli/refdexor-cli
make_db=$build/bench/search/make_search_db
open_window=$build/bench/projects/list_window_open
[ -x "$cli" ] && [ -x "$make_db" ] || { echo "build refdexor-cli and make_search_db in $build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/list.rdx
lines=$work/lines.txt
"$make_db" "$db"
"$cli" list "$db" | cut -f2- >"$lines"

ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

cat "$db" >/dev/null
for ((i = 0; i < runs; i++)); do
    ms sort -f "$lines" >>"$work/sort"
    ms "$cli" list "$db" >>"$work/list"
done
sort_ms=$(median <"$work/sort")
list_ms=$(median <"$work/list")
printf 'database: %s records, %s bytes; %s runs each, medians\n' "$("$cli" count "$db")" "$(stat -c %s "$db")" "$runs"
printf '%-28s %6s ms\n' "sort -f (lines in a file)" "$sort_ms"
printf '%-28s %6s ms  %s x sort -f\n' "refdexor-cli list" "$list_ms" \
    "$(awk -v a="$list_ms" -v b="$sort_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"

if [ -x "$open_window" ]; then
    for ((i = 0; i < runs; i++)); do
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$open_window" "$db" >>"$work/open" 2>/dev/null
    done
    echo "window opening ($runs runs; command 401, then the first paint of the lines):"
    awk '{ gsub(",", ""); print $4 }' "$work/open" | median | xargs printf '  command median %s ms\n'
    awk '{ print $8 }' "$work/open" | median | xargs printf '  first paint median %s ms\n'
fi
