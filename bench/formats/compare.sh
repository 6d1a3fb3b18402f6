#!/usr/bin/env bash
# Times the NLM import of a made-up current MEDLINE download (30,000 records by default) into a
# new database beside two references on the same file: Biopython's MEDLINE parser (Bio.Medline.parse,
# Debian python3-biopython) and the bare cost of the bytes (cat of the download plus cp of the
# database the import produced), also with the copy synced to the disk (the import syncs the
# database before it reports success; cp does not). Prints the median wall time of each, the
# ratios, and the peak memory of the import for a small and the full download (it must not grow
# with the download).
#
# usage: bench/formats/compare.sh BUILD_DIR [RECORDS] [RUNS]
#   BUILD_DIR configured with -DCMAKE_BUILD_TYPE=Release -DREFDEX_BENCH=ON and built:
#   `./build.sh bench` installs what it uses (Google Benchmark, python3-biopython, GNU time, bc)
#   and builds build-bench. The build and the tests need none of these.
set -euo pipefail

build=${1:?usage: compare.sh BUILD_DIR [RECORDS] [RUNS]}
records=${2:-30000}
runs=${3:-5}
cli="$build/src/cli/refdexor-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/formats/generate-medline" "$records" "$work/download.txt"
"$build/bench/formats/generate-medline" 1000 "$work/small.txt"

import_download() {
    rm -f "$work/new.rdx"
    "$cli" import nlm "$work/download.txt" "$work/new.rdx" >/dev/null
}
biopython_parse() {
    /usr/bin/python3 -c '
import sys
from Bio import Medline
with open(sys.argv[1], encoding="utf-8") as handle:
    print(sum(1 for _ in Medline.parse(handle)))' "$work/download.txt" >/dev/null
}
bare_bytes() {
    cat "$work/download.txt" >/dev/null
    cp "$work/new.rdx" "$work/copy.rdx"
    rm -f "$work/copy.rdx"
}
durable_bytes() {
    cat "$work/download.txt" >/dev/null
    cp "$work/new.rdx" "$work/copy.rdx"
    sync "$work/copy.rdx"
    rm -f "$work/copy.rdx"
}

now() { date +%s.%N; }
# Median wall seconds of RUNS runs of a function, after one warm-up run.
median_seconds() {
    local f=$1 times=() start
    "$f"
    for ((i = 0; i < runs; i++)); do
        start=$(now)
        "$f"
        times+=("$(echo "$(now) - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident/ { gsub(/ /, "", $2); print $2 }'; }

import_download
echo "download: $(stat -c %s "$work/download.txt") bytes, $(grep -c '^PMID- ' "$work/download.txt") records;" \
     "database: $(stat -c %s "$work/new.rdx") bytes"

t_import=$(median_seconds import_download)
t_bio=$(median_seconds biopython_parse)
t_bytes=$(median_seconds bare_bytes)
t_durable=$(median_seconds durable_bytes)
printf 'import into a new database  %8.3f s\n' "$t_import"
printf 'Biopython Medline.parse     %8.3f s   (%.1f x the import)\n' "$t_bio" "$(echo "$t_bio / $t_import" | bc -l)"
printf 'cat + cp of the bytes       %8.3f s   (import is %.2f x this)\n' "$t_bytes" "$(echo "$t_import / $t_bytes" | bc -l)"
printf 'cat + cp + sync of the copy %8.3f s   (import is %.2f x this)\n' "$t_durable" "$(echo "$t_import / $t_durable" | bc -l)"
# Most of an import's time is the kernel's: reading the download and putting the database's
# pages into the file cache. The split shows which side a change moved.
rm -f "$work/new.rdx"
echo "one import, user and system seconds: $(/usr/bin/time -f '%U %S' "$cli" import nlm "$work/download.txt" "$work/new.rdx" 2>&1 >/dev/null)"

rm -f "$work/small.rdx" "$work/new.rdx"
echo "peak memory of the import: $(peak_kb "$cli" import nlm "$work/small.txt" "$work/small.rdx") kB for 1000 records," \
     "$(peak_kb "$cli" import nlm "$work/download.txt" "$work/new.rdx") kB for $records records"
echo "peak memory of Biopython: $(peak_kb /usr/bin/python3 -c 'import sys
from Bio import Medline
print(sum(1 for _ in Medline.parse(open(sys.argv[1], encoding="utf-8"))))' "$work/download.txt") kB"
