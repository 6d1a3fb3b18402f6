#!/usr/bin/env bash
# Find's pass over a full database (32,767 records, about 145 MB) beside
# `grep -c -i -F` for the same term on the same file, in one run:
#   - a term no record holds, case ignored, abstracts searched (a full scan);
#   - a seven-term expression over every record (--all).
# Prints the median wall time of each, its ratio to grep, and the peak memory.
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

term=zygomorphic
seven='heart & failure | kidney & !cancer | (liver & lung) | zygomorphic'

# One timed run: appends "milliseconds peak-kilobytes" to the file named first.
timed() {
    local out=$1; shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$work/rss")" >>"$out"
}

median_ms() { sort -n "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
peak_kb() { sort -k2 -n "$1" | tail -n 1 | awk '{ print $2 }'; }

# Warm the page cache so that every command reads from memory.
cat "$db" >/dev/null
for ((i = 0; i < runs; i++)); do
    timed "$work/grep" grep -c -i -F "$term" "$db"
    timed "$work/scan" "$cli" find "$db" "$term" --abstract
    timed "$work/seven" "$cli" find "$db" "$seven" --abstract --all
done

grep_ms=$(median_ms "$work/grep")
printf 'database: %s records, %s bytes; %s runs each, medians\n' \
    "$("$cli" count "$db")" "$(stat -c %s "$db")" "$runs"
printf '%-40s %6s ms  %8s KB peak\n' "grep -c -i -F $term" "$grep_ms" "$(peak_kb "$work/grep")"
for kind in scan seven; do
    ms=$(median_ms "$work/$kind")
    label=$([ "$kind" = scan ] && echo "find $term --abstract" || echo "find <7 terms> --abstract --all")
    ratio=$(awk -v a="$ms" -v b="$grep_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    printf '%-40s %6s ms  %8s KB peak  %s x grep\n' "$label" "$ms" "$(peak_kb "$work/$kind")" "$ratio"
done
