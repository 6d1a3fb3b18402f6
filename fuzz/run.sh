#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a given time, a few at once, and prints
# for each the executions, the time and the findings (inputs that crashed, leaked, hung or
# broke a checked property; kept in fuzz-findings/ with the log).
#
#   fuzz/run.sh SECONDS [RUNS] [TARGET...]
#     SECONDS  time for each target; RUNS stops a target earlier after that many executions
#              (0: no limit). FUZZ_JOBS targets run at once (3). FUZZ_BUILD names the build
#              folder (build-fuzz, configured and built with clang when missing).
#     FUZZ_WORKERS=N runs each target as one campaign of N processes sharing its corpus
#              (libFuzzer's fork mode): the executions are those of all N, and RUNS is not
#              used. A long run on many cores is this: FUZZ_JOBS=2 FUZZ_WORKERS=6.
#     FUZZ_CORPUS=DIR keeps each target's corpus in DIR/corpus-TARGET, so that a later run goes on
#              from what this one found (the seeds are added to it each time).
#   fuzz/run.sh --seeds DIR [TARGET...]
#     only writes each target's seeds into DIR/corpus-TARGET, as a run starts its corpus.
# Needs clang (and its libFuzzer runtime: Debian clang, libclang-rt-dev).
set -euo pipefail
seeds_only=
if [ "${1:-}" = --seeds ]; then
    # Named from where the script was called, before it moves to the top of the tree.
    seeds_only=$(realpath -m "${2:?usage: fuzz/run.sh --seeds DIR [TARGET...]}")
    shift 2
else
    seconds=${1:?usage: fuzz/run.sh SECONDS [RUNS] [TARGET...]}
    runs=${2:-0}
    shift $(( $# >= 2 ? 2 : 1 ))
fi
cd "$(dirname "$0")/.."
top=$PWD
build=${FUZZ_BUILD:-$top/build-fuzz}
jobs=${FUZZ_JOBS:-3}
workers=${FUZZ_WORKERS:-0}
# Absolute: a target may change its working folder.
corpora=${FUZZ_CORPUS:+$(realpath -m "$FUZZ_CORPUS")}
findings=$top/fuzz-findings

# target  folder  max-len  dictionary  seed files (a glob, or -)
targets=(
    "fuzz_record_file     core    20000 -                   -"
    "fuzz_goto_number     core    64    -                   -"
    "fuzz_paste_scratch   core    9000  -                   -"
    "fuzz_style_format    styles  4600  -                   -"
    "fuzz_download_blocks formats 8192  downloads           -"
    "fuzz_special_format  formats 8192  -                   -"
    "fuzz_search_expression search 4800 -                   -"
    "fuzz_file_search     search  12000 -                   -"
    "fuzz_cli_arguments   cli     512   cli/cli.dict        -"
)
# One import target per format that is read (fuzz/formats/read-formats.sh reads their rows):
# its dictionary when it has one, its test downloads and those written by others.
declare -A outside_seeds=(
    [nlm]="tests/data/outside/medline/*.txt tests/data/outside/medline/*.nbib"
    [ris]="tests/data/outside/ris/*.ris"
    [bibtex]="tests/data/outside/bibtex/*.bib"
)
while read -r word extension; do
    dictionary=-
    [ -f "fuzz/formats/$word.dict" ] && dictionary=formats/$word.dict
    targets+=("fuzz_import_$word formats 8192 $dictionary tests/data/import/*/download$extension ${outside_seeds[$word]:-}")
done < <(bash fuzz/formats/read-formats.sh "$top")

# Each seed under the hash of its content, as libFuzzer names the inputs it adds: seeds
# of one base name from different folders are all kept, and a corpus kept from an
# earlier run does not take the same seed twice.
copy_seeds() { # corpus seeds...
    local corpus=$1 seed; shift
    mkdir -p "$corpus"
    for seed in "$@"; do
        [ "$seed" != - ] && [ -f "$seed" ] || continue
        cp "$seed" "$corpus/$(sha1sum <"$seed" | cut -d' ' -f1)"
    done
}

selected=()
for line in "${targets[@]}"; do
    read -r name _ <<<"$line"
    if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx "$name"; then selected+=("$line"); fi
done

if [ -n "$seeds_only" ]; then
    for line in "${selected[@]}"; do
        read -r name _ _ _ seeds <<<"$line"
        # shellcheck disable=SC2086
        copy_seeds "$seeds_only/corpus-$name" $seeds
    done
    exit 0
fi

if [ ! -d "$build" ]; then
    CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFDEX_FUZZ=ON \
        -DREFDEX_SANITIZE=ON -DREFDEX_GUI=OFF -DREFDEX_TESTS=OFF
fi
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

# In memory where there is such a place: the targets write their files (and sync them)
# for every input, which on a disk is slower than the code they test.
scratch=${TMPDIR:-$([ -d /dev/shm ] && echo /dev/shm || echo /tmp)}
work=$(mktemp -d "$scratch/refdex-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The three download dictionaries in one, for the target that reads every format.
cat "$top"/fuzz/formats/*.dict >"$work/downloads.dict"

run_target() { # name folder max-len dictionary seeds...
    local name=$1 folder=$2 maxlen=$3 dict=$4; shift 4
    local corpus=${corpora:-$work}/corpus-$name
    local out=$work/out-$name
    mkdir -p "$out/tmp"
    copy_seeds "$corpus" "$@"
    local options=(-max_len="$maxlen" -max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1
                   -artifact_prefix="$out/")
    if [ "$workers" -gt 0 ]; then options+=(-fork="$workers")
    else options+=(-runs="$(( runs > 0 ? runs : -1 ))"); fi
    case $dict in
        -) ;;
        downloads) options+=(-dict="$work/downloads.dict") ;;
        *) options+=(-dict="$top/fuzz/$dict") ;;
    esac
    # Each target's scratch folders go under its own TMPDIR, removed with the run even
    # when a finding ended the target before it could clean up.
    TMPDIR=$out/tmp ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/fuzz/$folder/$name" "${options[@]}" "$corpus" </dev/null >"$out/log" 2>&1 || true
}

for line in "${selected[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    # shellcheck disable=SC2086
    run_target $line &
done
wait

status=0
printf '%-24s %14s %8s %10s %9s\n' target executions seconds exec/s findings
for line in "${selected[@]}"; do
    read -r name _ <<<"$line"
    out=$work/out-$name
    found=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
            -o -name 'oom-*' \) | wc -l)
    if [ "$workers" -gt 0 ]; then
        # The campaign's last report line ("#N: ... time: Ts job: J") counts every worker;
        # a clean end is "INFO: exiting: 0".
        executions=$(awk '/^#[0-9]+: cov:/ { n = substr($1, 2, length($1) - 2) } END { print n }' "$out/log")
        took=$(awk '/^INFO: exiting: 0 time:/ { sub(/s$/, "", $5); print $5 }' "$out/log")
        ended='^INFO: exiting: 0 time:'
    else
        executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$out/log")
        took=$(awk '/^Done [0-9]+ runs in/ { print $5 }' "$out/log")
        ended='^Done [0-9]* runs in'
    fi
    if ! grep -q "$ended" "$out/log" && [ "$found" -eq 0 ]; then found=1; fi
    rate=$(( ${executions:-0} / ( ${took:-0} > 0 ? ${took:-1} : 1 ) ))
    printf '%-24s %14s %8s %10s %9s\n' "$name" "${executions:-?}" "${took:-?}" "$rate" "$found"
    if [ "$found" -gt 0 ]; then
        status=1
        mkdir -p "$findings/$name"
        cp "$out/log" "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* "$findings/$name/" 2>/dev/null || true
    fi
    left=$(find "$out/tmp" -mindepth 1 | wc -l)
    if [ "$left" -gt 0 ]; then
        echo "$name left $left files in its scratch folder" >&2
        status=1
    fi
done
[ $status -eq 0 ] || echo "findings kept in $findings" >&2
exit $status
