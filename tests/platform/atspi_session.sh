#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Runs the screen reader's reading of the gallery (atspi_gallery.py) on the X server named by
# DISPLAY, in a private session bus with an AT-SPI bus of its own: this script starts the
# session bus (dbus-daemon) and the AT-SPI bus launcher, and ends both by their pids.
# Usage: atspi_session.sh GALLERY. Exits 77 (skipped) without an X server or without the
# AT-SPI tools.
set -u
gallery=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: no X server (the test command runs this under Xvfb)"
    exit 77
fi
launcher=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$f" ] && launcher=$f && break
done
python=
for p in /usr/bin/python3 python3; do
    if "$p" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null; then
        python=$p
        break
    fi
done
if [ -z "$launcher" ] || [ -z "$python" ] || ! command -v dbus-daemon >/dev/null \
    || ! command -v xdotool >/dev/null; then
    echo "skipped: needs dbus-daemon, at-spi2-core, python3-pyatspi and xdotool"
    exit 77
fi

work=$(mktemp -d)
chmod 700 "$work"
bus_pid=
launcher_pid=
cleanup() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A session bus of its own, which activates nothing by itself.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=1 >"$work/address" \
    2>"$work/bus.log" &
bus_pid=$!
i=0
while [ ! -s "$work/address" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
done
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/address")
if [ -z "$DBUS_SESSION_BUS_ADDRESS" ]; then
    echo "error: the session bus did not start" >&2
    cat "$work/bus.log" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS

# The AT-SPI bus, with accessibility and the screen reader switched on as a screen reader
# does; its socket goes into the scratch runtime folder.
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" "$launcher" --launch-immediately --a11y=1 --screen-reader=1 \
    >"$work/launcher.log" 2>&1 &
launcher_pid=$!
i=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; do
    i=$((i + 1))
    if [ $i -ge 100 ] || ! kill -0 "$launcher_pid" 2>/dev/null; then
        echo "error: the AT-SPI bus did not start" >&2
        cat "$work/launcher.log" >&2
        exit 1
    fi
    sleep 0.1
done

"$python" "$here/atspi_gallery.py" "$gallery"
