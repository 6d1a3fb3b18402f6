#!/usr/bin/env bash
# Times the RIS and the BibTeX import of a made-up file (30,000 records by default) into a new
# database beside the bare cost of the bytes on the same files: cat of the file plus cp of the
# database the import produced, and the same with the copy synced to disk (`sync FILE`), as the
# import syncs the database it writes. The commands take turns, run by run, so a drift of the
# machine's speed falls on all of them; prints each one's median and range of wall seconds and
# the import's median ratio to each reference. For BibTeX it also times libbtparse reading the
# same file (btparse-count, built where Debian's libbtparse-dev is installed): the parser this
# program could have used, parsing only, beside the whole import.
# Last, the peak memory of a BibTeX import of about 49 MB whose first megabyte of entries
# stands on one line, beside its bound: three times the longest line plus 32 MB.
#
# usage: bench/formats/compare-exchange.sh BUILD_DIR [RECORDS] [RUNS]
#   BUILD_DIR configured with -DCMAKE_BUILD_TYPE=Release -DREFDEX_BENCH=ON and built
#   (`./build.sh bench` builds build-bench).
set -euo pipefail

build=${1:?usage: compare-exchange.sh BUILD_DIR [RECORDS] [RUNS]}
records=${2:-30000}
runs=${3:-7}
cli=$build/src/cli/refdexor-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }
# Appends the wall milliseconds of one run of the command to the file named first.
timed() {
    local out=$1 start
    shift
    start=$(now)
    "$@"
    echo $((($(now) - start) / 1000000)) >>"$out"
}
import_file() {
    rm -f "$work/new.rdx"
    "$cli" import "$format" "$download" "$work/new.rdx" >/dev/null
}
bare_bytes() {
    cat "$download" >/dev/null
    cp "$work/new.rdx" "$work/copy.rdx"
    rm -f "$work/copy.rdx"
}
btparse_file() {
    "$build/bench/formats/btparse-count" "$download" >/dev/null
}
bare_bytes_synced() {
    cat "$download" >/dev/null
    cp "$work/new.rdx" "$work/copy.rdx"
    sync "$work/copy.rdx"
    rm -f "$work/copy.rdx"
}
# "median (min-max)" of a file of numbers.
summary() { sort -n "$1" | awk '{ a[NR] = $1 } END { printf "%d ms (%d-%d)", a[int((NR + 1) / 2)], a[1], a[NR] }'; }
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for format in ris bibtex; do
    download=$work/download.$format
    "$build/bench/formats/generate-exchange" "$format" "$records" "$download"
    rm -f "$work/new.rdx"
    stored=$("$cli" import "$format" "$download" "$work/new.rdx")
    echo "$format: $(stat -c %s "$download") bytes, $stored records stored;" \
         "database: $(stat -c %s "$work/new.rdx") bytes"
    rm -f "$work"/*.ms
    btparse=no
    [ "$format" = bibtex ] && [ -x "$build/bench/formats/btparse-count" ] && btparse=yes
    import_file && bare_bytes && bare_bytes_synced
    for ((i = 0; i < runs; i++)); do
        timed "$work/import.ms" import_file
        timed "$work/bare.ms" bare_bytes
        timed "$work/synced.ms" bare_bytes_synced
        [ $btparse = no ] || timed "$work/btparse.ms" btparse_file
    done
    t_import=$(median "$work/import.ms")
    echo "  import into a new database   $(summary "$work/import.ms")"
    echo "  cat + cp                     $(summary "$work/bare.ms")   import is $(echo "scale=2; $t_import / $(median "$work/bare.ms")" | bc -l) x this"
    echo "  cat + cp + sync of the copy  $(summary "$work/synced.ms")   import is $(echo "scale=2; $t_import / $(median "$work/synced.ms")" | bc -l) x this"
    [ $btparse = no ] ||
        echo "  libbtparse, parsing only     $(summary "$work/btparse.ms")   import is $(echo "scale=2; $t_import / $(median "$work/btparse.ms")" | bc -l) x this"
    rm -f "$work/new.rdx"
    echo "  one import, user and system seconds: $(/usr/bin/time -f '%U %S' "$cli" import "$format" "$download" "$work/new.rdx" 2>&1 >/dev/null)"
done

# About 49 MB of entries (the most records a database holds), the first megabyte of them
# joined onto one line.
bib=$work/long-line.bib
"$build/bench/formats/generate-exchange" bibtex 34000 "$work/all.bib"
head -c 49000000 "$work/all.bib" | sed '$d' >"$work/body.bib"
rm -f "$work/all.bib"
head -c 1048576 "$work/body.bib" | sed '$d' | tr '\n' ' ' >"$bib"
echo >>"$bib"
lines=$(head -c 1048576 "$work/body.bib" | sed '$d' | wc -l)
tail -n +"$((lines + 1))" "$work/body.bib" >>"$bib"
rm -f "$work/body.bib"
longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$bib")
rm -f "$work/new.rdx"
peak=$(/usr/bin/time -v "$cli" import bibtex "$bib" "$work/new.rdx" 2>&1 >/dev/null |
       awk -F: '/Maximum resident/ { gsub(/ /, "", $2); print $2 }')
bound=$(((3 * longest + 32 * 1048576) / 1024))
echo "bibtex, $(stat -c %s "$bib") bytes, longest line $longest bytes:" \
     "$("$cli" count "$work/new.rdx") records, peak memory $peak kB (bound $bound kB)"
