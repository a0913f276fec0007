#!/bin/sh
# Runs a GUI test binary under a window manager inside the test's X server: keyboard focus
# moves between top-level windows (a dialog and the main window) only when one is running.
# The tests that need it skip when ZK_WINDOW_MANAGER is not set.
if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # Wait until the manager has taken the screen (it names itself on the root window).
    if command -v xprop >/dev/null 2>&1; then
        i=0
        while [ $i -lt 50 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
            sleep 0.1
            i=$((i + 1))
        done
    else
        sleep 1
    fi
    ZK_WINDOW_MANAGER=openbox "$@"
    rc=$?
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    exit $rc
fi
echo "with-window-manager.sh: openbox is not installed; tests that need it are skipped" >&2
exec "$@"
