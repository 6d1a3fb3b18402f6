#!/usr/bin/env bash
# Delete Record of record 1 and Save As on a database of 32767 records (the most a
# database may hold, 145 MB), each timed as a whole process beside cp of the same
# file in the same run: A B A B ..., the ratio taken pair by pair, medians printed.
# Delete is also timed beside cp followed by a sync of the copy.
#   ./build.sh bench && bench/core/compare.sh build-bench [runs]
# (`./build.sh bench` installs Google Benchmark and builds the benchmarks; any build folder
# configured with -DREFDEX_BENCH=ON does.)
# Each Delete run removes one more record; 5 runs change the file by 0.02 %.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
bench=$build/bench/core/core_bench
if [ ! -x "$bench" ]; then
    echo "compare.sh: no $bench; configure with -DREFDEX_BENCH=ON and build first" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" make "$work/full.rdx" 32767

# Each timed command starts with nothing left to write (the sync is not timed): cp
# leaves its 145 MB for the system to write later, and the command timed after it would
# otherwise wait behind that on the disk.
nanoseconds() { # command... -> wall time of the command
    local start end
    sync
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The command is timed beside the reference (cp of the database unless `reference` says
# otherwise): A B A B ..., the ratio taken pair by pair.
reference=(cp "$work/full.rdx" "$work/cp.rdx")
reference_label=cp
compare() { # label, command...
    local label=$1 a b i
    shift
    local times_a=() times_b=() ratios=()
    "$@" && "${reference[@]}" >/dev/null  # warm-up, not counted
    for ((i = 0; i < runs; i++)); do
        a=$(nanoseconds "$@")
        b=$(nanoseconds "${reference[@]}")
        times_a+=("$a")
        times_b+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.3f", a / b}')")
    done
    local sorted
    sorted=$(printf '%s\n' "${ratios[@]}" | sort -g)
    printf '%-20s %8.1f ms   %s %8.1f ms   ratio %s (median of %d pairs, range %s-%s)\n' "$label" \
        "$(printf '%s\n' "${times_a[@]}" | median | awk '{print $1 / 1e6}')" "$reference_label" \
        "$(printf '%s\n' "${times_b[@]}" | median | awk '{print $1 / 1e6}')" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$runs" "$(head -n 1 <<<"$sorted")" "$(tail -n 1 <<<"$sorted")"
}

compare "Delete Record 1" "$bench" delete "$work/full.rdx"
compare "Save As" "$bench" saveas "$work/full.rdx" "$work/copy.rdx"

# The same Delete beside a copy that, as every change the program makes, is on the disk
# before it ends.
reference=(sh -c 'cp "$1" "$2" && sync "$2"' sh "$work/full.rdx" "$work/cp.rdx")
reference_label=cp+sync
compare "Delete Record 1" "$bench" delete "$work/full.rdx"

# The desktop program's Delete, its progress popup on the screen, beside the same delete
# without a window. Under xvfb-run it is drawn on an X display; elsewhere offscreen.
window_bench=$build/bench/core/delete_window_bench
if [ -x "$window_bench" ]; then
    reference=("$bench" delete "$work/full.rdx")
    reference_label=core
    platform=${QT_QPA_PLATFORM:-$([ -n "${DISPLAY:-}" ] && echo xcb || echo offscreen)}
    compare "Desktop Delete 1" env QT_QPA_PLATFORM="$platform" "$window_bench" "$work/full.rdx"
fi
