#!/usr/bin/env bash
# The passes over a full database (32,767 records, about 145 MB, every field filled) beside
# `grep -c -i -F` for the same term and `cat DB > /dev/null` (the page-cache floor)
# on the same file, in one run:
#   - find: a term no record holds, case ignored, abstracts searched (a full scan);
#   - find: a seven-term expression over every record (--all);
#   - show: every record as text;
#   - format: every record as a reference note, in a plain style and one with
#     every name form dotted and a book pattern.
# Prints the median wall time of each, its ratio to grep and to cat, and the peak memory.
#
# usage: bench/search/compare.sh BUILD_DIR [RUNS]
#   BUILD_DIR configured with -DREFDEX_BENCH=ON -DCMAKE_BUILD_TYPE=Release and built:
#   `./build.sh bench` installs what it uses (Google Benchmark, GNU time) and builds build-bench.
set -euo pipefail

build=${1:?usage: compare.sh BUILD_DIR [RUNS]}
runs=${2:-7}
cli=$build/src/cli/refdexor-cli
make_db=$build/bench/search/make_search_db
[ -x "$cli" ] && [ -x "$make_db" ] || { echo "build refdexor-cli and make_search_db in $build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/search.rdx
"$make_db" "$db"
styles=$work/bench.sty
# Every generated record names an editor, so both styles have a book pattern that
# writes the editor, city and publisher too.
"$cli" style-add --style-file "$styles" --name Plain --book-descriptor "A.T 'In:' E, ed. J. C: U, Y:P" >/dev/null
"$cli" style-add --style-file "$styles" --name Dotted --forms=2,-4,-6 \
    --book-descriptor "A.T @E'In:' E, ed.@ J. C:U,Y:P" >/dev/null

term=zygomorphic
seven='heart & failure | kidney & !cancer | (liver & lung) | zygomorphic'

source "$(dirname "$0")/../support/timing.sh"

# Warm the page cache so that every command reads from memory.
cat "$db" >/dev/null
for ((i = 0; i < runs; i++)); do
    timed "$work/cat" cat "$db"
    timed "$work/grep" grep -c -i -F "$term" "$db"
    timed "$work/scan" "$cli" find "$db" "$term" --abstract
    timed "$work/seven" "$cli" find "$db" "$seven" --abstract --all
    timed "$work/show" "$cli" show "$db"
    timed "$work/format0" "$cli" format "$db" --style-file "$styles" --style-number 0
    timed "$work/format1" "$cli" format "$db" --style-file "$styles" --style-number 1
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
cat_ms=$(median_ms "$work/cat")
grep_ms=$(median_ms "$work/grep")
printf 'database: %s records, %s bytes; %s runs each, medians\n' \
    "$("$cli" count "$db")" "$(stat -c %s "$db")" "$runs"
printf '%-40s %6s ms  %8s KB peak\n' "cat" "$cat_ms" "$(peak_kb "$work/cat")"
printf '%-40s %6s ms  %8s KB peak\n' "grep -c -i -F $term" "$grep_ms" "$(peak_kb "$work/grep")"
label_of() {
    case $1 in
        scan) echo "find $term --abstract" ;;
        seven) echo "find <7 terms> --abstract --all" ;;
        show) echo "show" ;;
        format0) echo "format --style-number 0 (plain)" ;;
        format1) echo "format --style-number 1 (dotted)" ;;
    esac
}
for kind in scan seven show format0 format1; do
    ms=$(median_ms "$work/$kind")
    printf '%-40s %6s ms  %8s KB peak  %s x grep  %s x cat\n' "$(label_of "$kind")" "$ms" \
        "$(peak_kb "$work/$kind")" "$(ratio "$ms" "$grep_ms")" "$(ratio "$ms" "$cat_ms")"
done
