#!/usr/bin/env bash
# usage: BusActivation.sh PREFIX WORK
# A session bus that reads PREFIX's bus entries, as the desktop's bus reads /usr/local's:
# a call of the program's name starts PREFIX/bin/refdexor, which is answering (still
# starting: its About box waits for a user) within seconds. The program and the bus end here.
set -euo pipefail
prefix=$1 work=$2
mkdir -p "$work/home"
cat > "$work/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$prefix/share/dbus-1/services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
# What the bus starts gets its environment: a home of its own, no display.
export HOME=$work/home QT_QPA_PLATFORM=offscreen
dbus-daemon --config-file="$work/session.conf" --fork --print-address=4 --print-pid=3 3>"$work/bus.pid" 4>"$work/bus.address"
address=$(cat "$work/bus.address")
program=
cleanup() {
    [ -n "$program" ] && kill -9 "$program" 2>/dev/null || true
    kill "$(cat "$work/bus.pid")" 2>/dev/null || true
}
trap cleanup EXIT
export DBUS_SESSION_BUS_ADDRESS=$address
bus=(gdbus call --session --timeout 60)
reply=$("${bus[@]}" --dest org.refdexor.Refdexor --object-path /org/refdexor/Refdexor \
        --method org.refdexor.Refdexor.Exchange.ConvertText '' 2>&1 || true)
case $reply in
    *Error.Starting*) ;;
    *) echo "the call did not start the program: $reply" >&2; exit 1 ;;
esac
program=$("${bus[@]}" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
          --method org.freedesktop.DBus.GetConnectionUnixProcessID org.refdexor.Refdexor | sed 's/.* \([0-9]*\),)/\1/')
started=$(readlink "/proc/$program/exe")
[ "$started" = "$prefix/bin/refdexor" ] || { echo "the bus started $started" >&2; exit 1; }
[ "$(readlink "/proc/$program/cwd")" = "$work/home" ] || { echo "not started in the home folder" >&2; exit 1; }
