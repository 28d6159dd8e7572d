#!/usr/bin/env bash
# Each kind of form as the window manager sees it, on Xvfb under openbox through the SDL backend:
# a sizeable form is a normal window that can be maximised, a dialog box (bsDialog) a dialog
# window that asks for moving and closing alone (no minimise or maximise), a tool window
# (bsToolWindow) a utility window. Openbox keeps minimising for every window whatever the Motif
# hints say, so for the dialog box the hints themselves are read.
#
#   sdl_window_kinds.sh PROBE_PROGRAM WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb, xdotool or xprop is missing. Without
# openbox it fails: ./kv test installs it.
set -u

PROBE=$1
WORK=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"
PROGRAM_LOG=$WORK/probe.log

need_tools Xvfb xdotool xprop

openbox_session "$WORK"
"$PROBE" kinds >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!

# check TITLE TYPE ALLOWED FORBIDDEN: the visible window with that title has the window type
# _NET_WM_WINDOW_TYPE_TYPE, and the window manager allows the actions ALLOWED (space-separated
# names after _NET_WM_ACTION_) and none of FORBIDDEN.
check() {
  local Window Props
  Window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$Window" ] || fail "no window named $1 appeared"
  for _ in $(seq 30); do
    Props=$(xprop -id "$Window" _NET_WM_WINDOW_TYPE _NET_WM_ALLOWED_ACTIONS)
    grep -q "_NET_WM_ACTION_CLOSE" <<<"$Props" && break
    sleep 0.1
  done
  grep -q "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_$2\b" <<<"$Props" ||
    fail "$1 is not of the window type $2: $Props"
  for Action in $3; do
    grep -q "_NET_WM_ACTION_$Action\b" <<<"$Props" || fail "$1 cannot $Action: $Props"
  done
  for Action in $4; do
    grep -q "_NET_WM_ACTION_$Action\b" <<<"$Props" && fail "$1 can $Action: $Props"
  done
  echo "$1: type $2, allows $3${4:+, not $4}"
}

check "KV probe" NORMAL "MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE RESIZE CLOSE" ""
check "KV probe dialog box" DIALOG "MOVE CLOSE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
# _MOTIF_WM_HINTS: flags (functions and decorations), functions (move 0x4, close 0x20: no
# resize 0x2, minimise 0x8 or maximise 0x10), decorations.
Dialog=$(xdotool search --onlyvisible --name "^KV probe dialog box\$" | head -n 1)
Motif=$(xprop -id "$Dialog" _MOTIF_WM_HINTS)
grep -q "= 0x3, 0x24," <<<"$Motif" || fail "the dialog box asks for more than moving and closing: $Motif"
check "KV probe tool window" UTILITY "MOVE CLOSE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
