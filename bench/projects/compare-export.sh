#!/usr/bin/env bash
# Export Project of a full project (32,767 references) beside `refdexor-cli format` of a
# database of the same records, in one run, each as a whole process:
#   - projects_bench export: the command as the desktop program runs it;
#   - refdexor-cli project-export --numbered: the tool's verb, the same bytes;
#   - refdexor-cli format: the same records and style, one line each, to /dev/null.
# Prints the median wall time of each and its ratio to format, then the opening time
# of the project window on that project (offscreen) when the desktop program is built.
#
# usage: bench/projects/compare-export.sh BUILD_DIR [RUNS]
#   BUILD_DIR configured with -DREFDEX_BENCH=ON -DCMAKE_BUILD_TYPE=Release and built.
set -euo pipefail

build=${1:?usage: compare-export.sh BUILD_DIR [RUNS]}
runs=${2:-7}
cli=$build/src/cli/refdexor-cli
make_db=$build/bench/search/make_search_db
bench=$build/bench/projects/projects_bench
window=$build/bench/projects/project_window_bench
for tool in "$cli" "$make_db" "$bench"; do
    [ -x "$tool" ] || { echo "build $(basename "$tool") in $build first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/refs.rdx
pro=$work/paper.pro
styles=$work/refdexg.sty
"$make_db" "$db"
cp "$db" "$pro"
"$cli" style-add --style-file "$styles" --name Lancet --forms 2,2,-2 --journal-form -1 \
    --descriptor 'A. T. J Y;V(I):P.' >/dev/null

source "$(dirname "$0")/../support/timing.sh"

cat "$db" "$pro" >/dev/null
for ((i = 0; i < runs; i++)); do
    timed "$work/format" "$cli" format "$db" --style-number 0 --style-file "$styles"
    timed "$work/command" "$bench" export "$pro" "$work/command.txt" "$styles"
    timed "$work/verb" "$cli" project-export "$pro" "$work/verb.txt" --style-number 0 --style-file "$styles" --numbered
done
cmp "$work/command.txt" "$work/verb.txt" || { echo "the command and the verb wrote different files" >&2; exit 1; }

format_ms=$(median_ms "$work/format")
printf 'project: %s references, %s bytes; %s runs each, medians\n' "$("$cli" count "$pro")" "$(stat -c %s "$pro")" "$runs"
printf '%-44s %6s ms\n' "refdexor-cli format" "$format_ms"
for kind in command verb; do
    ms=$(median_ms "$work/$kind")
    label=$([ "$kind" = command ] && echo "Export Project (command 705)" || echo "refdexor-cli project-export --numbered")
    printf '%-44s %6s ms  %s x format\n' "$label" "$ms" \
        "$(awk -v a="$ms" -v b="$format_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
done
if [ -x "$window" ]; then
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$window" open "$pro" "$runs" | tail -n 1 | sed 's/^/project window opening: /'
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$window" export "$pro" "$work/desktop.txt" "$styles" | sed 's/^/with the Qt clipboard and popup, /'
    cmp "$work/command.txt" "$work/desktop.txt"
fi
