# The timing the comparison scripts share; sourced, with $work set to the script's scratch folder.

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
