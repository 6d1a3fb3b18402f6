#!/usr/bin/env bash
# refdexor-cli writing 1,000 references in CSL styles, as a whole process each, beside
# pandoc's start on an empty document (the floor of every CSL call) and the same
# database in a style record of the style file:
#   - format --csl apa and --csl vancouver, every record (bounds: 3 s and 2 s);
#   - format --csl apa --record 1, one reference from a fresh process (bound: 300 ms);
#   - format --style-number 0, the same records in a style record.
# Prints the median wall time of each and the peak memory.
#
# usage: bench/csl/compare.sh BUILD_DIR [RUNS]
#   BUILD_DIR configured with -DREFDEX_BENCH=ON -DCMAKE_BUILD_TYPE=Release and built:
#   `./build.sh bench` installs what it uses (pandoc, the CSL styles, GNU time) and builds
#   build-bench.
set -euo pipefail

build=${1:?usage: compare.sh BUILD_DIR [RUNS]}
runs=${2:-5}
cli=$build/src/cli/refdexor-cli
generate=$build/bench/formats/generate-medline
[ -x "$cli" ] && [ -x "$generate" ] || { echo "build refdexor-cli and generate-medline in $build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }
command -v pandoc >/dev/null || { echo "needs pandoc (package pandoc)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/articles.rdx
"$generate" 1000 "$work/download.txt"
"$cli" import nlm "$work/download.txt" "$db" >/dev/null 2>&1
"$cli" style-add --style-file "$work/bench.sty" --name Plain >/dev/null
printf -- '---\nnocite: "@*"\n---\n' >"$work/empty.md"

source "$(dirname "$0")/../support/timing.sh"

for ((i = 0; i < runs; i++)); do
    timed "$work/pandoc" pandoc --to=html "$work/empty.md"
    timed "$work/apa" "$cli" format "$db" --csl apa
    timed "$work/vancouver" "$cli" format "$db" --csl vancouver
    timed "$work/one" "$cli" format "$db" --csl apa --record 1
    timed "$work/record" "$cli" format "$db" --style-file "$work/bench.sty" --style-number 0
done

printf 'database: %s records; %s runs each, medians\n' "$("$cli" count "$db")" "$runs"
label_of() {
    case $1 in
        pandoc) echo "pandoc, empty document" ;;
        apa) echo "format --csl apa (1,000)" ;;
        vancouver) echo "format --csl vancouver (1,000)" ;;
        one) echo "format --csl apa --record 1" ;;
        record) echo "format --style-number 0 (1,000)" ;;
    esac
}
for kind in pandoc apa vancouver one record; do
    printf '%-36s %6s ms  %8s KB peak\n' "$(label_of "$kind")" "$(median_ms "$work/$kind")" "$(peak_kb "$work/$kind")"
done
