#!/usr/bin/env bash
# The whole-database commands, each beside its floor, in pairs: A then B, again and again,
# and the ratio A/B of each pair, so that a machine whose speed drifts during the run
# moves both halves of a pair alike. On a full database (32,767 records, about 145 MB,
# every field filled), warm cache:
#   export-ris, export-bibtex   refdexor-cli export beside the durable floor: the database
#                               read (cat) and a file of the export's bytes written and synced
#   project-command             Export Project as the desktop program runs it (projects_bench)
#                               beside refdexor-cli format of the same records and style
#   project-export              refdexor-cli project-export --numbered beside format
#   add, project-add            1,000 separate refdexor-cli add / project-add --record i beside
#                               1,000 appends of one record by dd oflag=append conv=notrunc,fsync
#   find-all                    find with a seven-term expression, --all, beside cat
#   show, show-accented         show beside cat, on typical text and on text whose vowels
#                               are all accented letters
# Every row twice: on databases without an identifier file (NAME.rdx-ids), then, as
# ROW+ids, on the same databases each with the one a BibTeX export makes to keep its
# citation keys. Without one, export-bibtex is the first export, which makes the keys and
# stores them in a new identifier file: its floor writes and syncs that file's bytes too.
# Each row prints its pairs, the median ratio and its range, A's median time and peak
# memory, and the load of the machine (uptime) as the row ended. Then the peak memory of
# every whole-database command on 1,000 records, beside the 32,767 of the rows, without and
# with the file.
#
# usage: bench/search/compare-pairs.sh BUILD_DIR [PAIRS] [ROW...]
#   BUILD_DIR configured with -DREFDEX_BENCH=ON -DCMAKE_BUILD_TYPE=Release and built
#   (`./build.sh bench`). PAIRS is 11 unless given; ROWs pick rows by name, ROW or ROW+ids
#   (default: all, each both ways).
set -euo pipefail

build=${1:?usage: compare-pairs.sh BUILD_DIR [PAIRS] [ROW...]}
pairs=${2:-11}
shift $(($# < 2 ? $# : 2))
rows=("$@")
if [ ${#rows[@]} -eq 0 ]; then
    for row in export-ris export-bibtex project-command project-export add project-add find-all show \
               show-accented; do
        rows+=("$row" "$row+ids")
    done
fi
cli=$build/src/cli/refdexor-cli
make_db=$build/bench/search/make_search_db
projects=$build/bench/projects/projects_bench
for tool in "$cli" "$make_db" "$projects"; do
    [ -x "$tool" ] || { echo "build $(basename "$tool") in $build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "needs python3" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same files twice: plain/ without identifier files, ids/ with them.
plain=$work/plain
ids=$work/ids
mkdir "$plain" "$ids"
db=$plain/full.rdx
"$make_db" "$db"
# The same records with every vowel an accented letter of code page 1252.
python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
open(sys.argv[2], "wb").write(d.translate(bytes.maketrans(b"aeiouAEIOU", bytes([0xE0, 0xE9, 0xEE, 0xF3, 0xFC, 0xC0, 0xC9, 0xCE, 0xD3, 0xDC]))))' \
    "$db" "$plain/accented.rdx"
"$make_db" "$plain/small.rdx" 1000
cp "$db" "$plain/paper.pro"
# A database of one record, to which the add rows append.
"$cli" add "$plain/seed.rdx" --authors 'Seed S' --title Seed --year 1990 >/dev/null
styles=$work/refdexg.sty
"$cli" style-add --style-file "$styles" --name Lancet --forms 2,2,-2 --journal-form -1 \
    --descriptor 'A. T. J Y;V(I):P.' >/dev/null
"$cli" export ris "$db" "$work/floor.ris"
"$cli" export bibtex "$db" "$work/floor.bib"
cp "$db-ids" "$work/floor.rdx-ids"
rm "$db-ids"
cp "$plain"/* "$ids"/
# The identifier files: the citation keys the first BibTeX export stores.
for name in full accented small seed; do
    "$cli" export bibtex "$ids/$name.rdx" - >/dev/null
done
# The project holds the same references, with the same identifiers.
cp "$ids/full.rdx-ids" "$ids/paper.pro-ids"
dd if="$db" of="$work/one.rec" bs=4442 count=1 status=none
seven='heart & failure | kidney & !cancer | (liver & lung) | zygomorphic'

# The commands of a row: A and its floor B, each one string for `bash -c`.
row_commands() {
    local c="'$cli'" w="'$work'" d="'$plain'" first="rm -f '$plain'/full.rdx-ids && "
    if [[ $1 == *+ids ]]; then d="'$ids'" first=""; fi
    local appends="rm -f $w/appended; for ((i = 0; i < 1000; i++)); do dd if=$w/one.rec of=$w/appended oflag=append conv=notrunc,fsync status=none; done"
    local floor="cat $d/full.rdx >/dev/null && dd bs=1M conv=fsync status=none"
    case ${1%+ids} in
        export-ris) A="$c export ris $d/full.rdx $w/out.ris"
                    B="$floor if=$w/floor.ris of=$w/floor-out.ris" ;;
        export-bibtex) A="$first$c export bibtex $d/full.rdx $w/out.bib"
                       B="$floor if=$w/floor.bib of=$w/floor-out.bib"
                       [ -z "$first" ] || B="$B && dd bs=1M conv=fsync status=none if=$w/floor.rdx-ids of=$w/floor-out.rdx-ids" ;;
        project-command) A="'$projects' export $d/paper.pro $w/command.txt $w/refdexg.sty"
                         B="$c format $d/full.rdx --style-number 0 --style-file $w/refdexg.sty" ;;
        project-export) A="$c project-export $d/paper.pro $w/verb.txt --style-number 0 --style-file $w/refdexg.sty --numbered"
                        B="$c format $d/full.rdx --style-number 0 --style-file $w/refdexg.sty" ;;
        add) local seed="cp $d/seed.rdx $w/added.rdx"
             [ -n "$first" ] || seed="$seed && cp $d/seed.rdx-ids $w/added.rdx-ids"
             A="rm -f $w/added.rdx*; $seed; for ((i = 0; i < 1000; i++)); do $c add $w/added.rdx --authors 'Smith J' --title T\$i --year 1990; done"
             B=$appends ;;
        project-add) A="rm -f $w/added.pro; for ((i = 1; i <= 1000; i++)); do $c project-add $w/added.pro $d/full.rdx --record \$i; done"
                     B=$appends ;;
        find-all) A="$c find $d/full.rdx '$seven' --abstract --all"
                  B="cat $d/full.rdx" ;;
        show) A="$c show $d/full.rdx"
              B="cat $d/full.rdx" ;;
        show-accented) A="$c show $d/accented.rdx"
                       B="cat $d/accented.rdx" ;;
        *) echo "no row $1" >&2; exit 2 ;;
    esac
}

# Milliseconds and peak kilobytes of one run of a command string.
timed() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" bash -c "$1" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$work/rss")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cat "$plain"/* "$ids"/* >/dev/null
printf 'database: %s records, %s bytes; identifier file %s bytes; %s pairs a row\n' "$("$cli" count "$db")" \
    "$(stat -c %s "$db")" "$(stat -c %s "$ids/full.rdx-ids")" "$pairs"
for row in "${rows[@]}"; do
    row_commands "$row"
    : >"$work/pairs"
    for ((p = 0; p < pairs; p++)); do
        read -r a_ms a_kb < <(timed "$A")
        read -r b_ms _ < <(timed "$B")
        echo "$a_ms $b_ms $a_kb $(awk -v a="$a_ms" -v b="$b_ms" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')" >>"$work/pairs"
    done
    # What a row without the identifier file made of one (the first BibTeX export) goes.
    rm -f "$plain"/*-ids
    ratio=$(awk '{ print $4 }' "$work/pairs" | median)
    low=$(awk '{ print $4 }' "$work/pairs" | sort -g | head -n 1)
    high=$(awk '{ print $4 }' "$work/pairs" | sort -g | tail -n 1)
    printf '%-20s A/B %s (%s to %s)  A %s ms, B %s ms, A peak %s KB; load %s\n' "$row" "$ratio" "$low" "$high" \
        "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $2 }' "$work/pairs" | median)" \
        "$(awk '{ print $3 }' "$work/pairs" | sort -n | tail -n 1)" "$(uptime | sed 's/.*load average: //')"
done
# The peak memory of each whole-database command on 1,000 records and on the 32,767 of the
# rows, without and with the identifier file.
whole_command() { # verb, folder, database name
    local c="'$cli'" db="'$2/$3.rdx'" style="--style-number 0 --style-file '$styles'"
    case $1 in
        export-ris) echo "$c export ris $db '$work/peak.out'" ;;
        export-bibtex) echo "$c export bibtex $db '$work/peak.out'" ;;
        show) echo "$c show $db" ;;
        find-all) echo "$c find $db '$seven' --abstract --all" ;;
        format) echo "$c format $db $style" ;;
        project-export) rm -f "$work/peak.pro-ids"
                        cp "$2/$3.rdx" "$work/peak.pro"
                        [ ! -e "$2/$3.rdx-ids" ] || cp "$2/$3.rdx-ids" "$work/peak.pro-ids"
                        echo "$c project-export '$work/peak.pro' '$work/peak.out' $style --numbered" ;;
    esac
}
for dir in "$plain" "$ids"; do
    for verb in export-ris export-bibtex show find-all format project-export; do
        printf '%-15s peak (%s): %s KB on 1,000 records, %s KB on %s\n' "$verb" \
            "$([ "$dir" = "$ids" ] && echo "with identifier file" || echo "without")" \
            "$(timed "$(whole_command "$verb" "$dir" small)" | awk '{ print $2 }')" \
            "$(timed "$(whole_command "$verb" "$dir" full)" | awk '{ print $2 }')" "$("$cli" count "$db")"
        rm -f "$plain"/*-ids
    done
done
