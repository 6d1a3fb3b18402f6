#!/usr/bin/env bash
# bash TestSwitches.sh PROGRAM STYLES honoured|ignored, on a session bus of its own
#
# Starts PROGRAM offscreen in a scratch folder (with the style file STYLES) and the
# switches the tests' copy of the program knows set in its environment: the About box of
# the start-up answered at once, the clipboard served on the bus, the window minimised.
# The program the tests drive honours them; the installed program must not: its About
# box waits for the user, and there is no clipboard on the bus.
set -u
shopt -s extglob
program=$1 styles=$2 expected=$3

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp "$styles" "$work/refdexg.sty"

call() { # object path, method, arguments...
    gdbus call --session --dest org.refdexor.Refdexor --object-path "$1" --method "$2" "${@:3}" 2>&1
}
# An empty text is refused without a change: "Starting" until the start-up has ended, "Empty" after.
probe() { call /org/refdexor/Refdexor org.refdexor.Refdexor.Exchange.ConvertText ""; }
# Calls until the reply matches the pattern or `seconds` are up; the last reply on stdout.
until_reply() { # pattern, seconds
    local reply end=$((SECONDS + $2))
    while :; do
        reply=$(probe)
        if [[ $reply == $1 ]] || ((SECONDS >= end)); then break; fi
        sleep 0.2
    done
    echo "$reply"
}

(cd "$work" && exec env HOME="$work" QT_QPA_PLATFORM=offscreen REFDEXOR_ANSWER_ABOUT_MS=0 \
    REFDEXOR_CLIPBOARD_ON_BUS=1 REFDEXOR_START_MINIMISED=1 "$program" >"$work/output" 2>&1) &
pid=$!

serving='*Error.@(Starting|Empty)*'
reply=$(until_reply "$serving" 20)
if [[ $reply != $serving ]]; then
    echo "$program never took the bus name: $reply"; cat "$work/output"; exit 1
fi
clipboard=$(call /org/refdexor/Refdexor/Clipboard org.refdexor.Refdexor.Clipboard.Text)
case $expected in
    honoured)
        reply=$(until_reply '*Error.Empty*' 20)
        [[ $reply == *Error.Empty* ]] || { echo "the About box was not answered: $reply"; exit 1; }
        [[ $clipboard == "('',)" ]] || { echo "no clipboard on the bus: $clipboard"; exit 1; }
        ;;
    ignored)
        # Well past the moment the switch would have answered the box.
        sleep 2
        reply=$(probe)
        [[ $reply == *Error.Starting* ]] || { echo "the About box did not wait: $reply"; exit 1; }
        [[ $clipboard == *UnknownObject* || $clipboard == *UnknownMethod* ]] ||
            { echo "the clipboard is on the bus: $clipboard"; exit 1; }
        ;;
    *) echo "honoured or ignored, not $expected"; exit 2 ;;
esac
