#!/usr/bin/env bash
# Popups on a real X server through the SDL backend, bare and under openbox, read from the
# screen's pixels right after they open and without moving the pointer: a popup menu (the
# window of every menu: a control's popup menu, the drop-down menu of a button, the hyperlink
# label's menu) shows its items at once, and a combo box's list shows its items and stays open.
#
# A script run on real windows ends the program when its last command has run.
#
#   sdl_popups.sh PROBE_PROGRAM WORK_DIR DEMO_PROGRAM
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing. Without openbox the
# run under a window manager fails: ./kv test installs it.
set -u

PROBE=$1
WORK=$2
DEMO=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool

# text_shows X Y W H: true once the screen's rectangle holds black (text) pixels, within two
# seconds.
text_shows() {
  for _ in $(seq 20); do
    [ "$(count_in "$@" 0 0 0)" -gt 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# run_probe MODE: the probe in that state on the stage's server; waits for its "ready".
run_probe() {
  PROGRAM_LOG=$WORK/$STAGE/$1.log
  "$PROBE" "$1" >"$PROGRAM_LOG" 2>&1 &
  PROGRAM_PID=$!
  for _ in $(seq 100); do
    grep -q "^ready $1" "$PROGRAM_LOG" && return 0
    sleep 0.1
  done
  fail "kvprobe $1 did not get ready"
}

check_stage() {
  STAGE=$1
  start_stage "$STAGE" "$WORK/$STAGE"

  # The menu opens at 160, 160 of the screen with one item, "Item", on its first row.
  run_probe menu
  text_shows 160 160 60 22 || fail "the popup menu's item does not show"
  echo "$STAGE: the popup menu shows its item"
  end_all "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=""

  # The combo box's arrow, then its list below it: rows of 13 pixels from 2 below the box.
  run_probe combo
  local Main
  Main=$(timeout 10 xdotool search --sync --onlyvisible --name "^KV probe\$" | head -n 1)
  locate "$Main"
  xdotool mousemove --sync $((X + 20 + 140 - 8)) $((Y + 30)) click 1
  text_shows $((X + 22)) $((Y + 41 + 13 + 2)) 100 26 || fail "the combo box's list does not show"
  sleep 1
  [ "$(count_in $((X + 22)) $((Y + 41 + 13 + 2)) 100 26 0 0 0)" -gt 0 ] ||
    fail "the combo box's list closed by itself"
  echo "$STAGE: the combo box's list shows its items and stays open"
  end_all "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=""

  printf 'expect KVButton1.Visible True\nmove KVButton2\n' >"$WORK/$STAGE/end.txt"
  local Code=0
  KV_BACKEND=sdl timeout 60 "$DEMO" --script "$WORK/$STAGE/end.txt" >"$WORK/$STAGE/end.log" 2>&1 ||
    Code=$?
  [ "$Code" = 0 ] || fail "a script on real windows exited $Code instead of ending the program"
  echo "$STAGE: the program ends when the script is over"
  end_stage
}

rm -rf "$WORK"
mkdir -p "$WORK"
check_stage bare
check_stage openbox
