#!/usr/bin/env bash
# The designer on a real X server through the SDL backend, bare and under openbox: the script
# builds a form from a new one and saves it; the saved description must be the expected one,
# and the designed form's window must have shown on the screen with the title the script gave
# it. Then the saved form is opened in the designer again, and the screen's pixels show the
# inspector's drop-down list right after it is clicked, and the form in the design state: the
# grid's dots, a button's face, the form's size handle, and the eight grab handles round the
# button right after a click on it; the button copied is on the X clipboard as its description,
# and a description another program put there pastes.
#
#   sdl_designer.sh DESIGNER SCRIPT WORK_DIR
# WORK_DIR holds expected.dfm; the script saves WORK_DIR/saved.dfm. Prints "KV-TEST-SKIPPED: ..."
# and exits 0 when Xvfb, xdotool or xclip is missing.
set -u

DESIGNER=$1
SCRIPT=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool xclip

HIGHLIGHT="10 36 106"

# expect_pixel X Y "R G B" WHAT: the screen's pixel at the designed form's client point X, Y.
expect_pixel() {
  local Got
  Got=$(pixel $((X + $1)) $((Y + $2)))
  [ "$Got" = "$3" ] || fail "$4 at ($1, $2) is $Got, not $3"
}

# check_screen: the saved form opened in the designer shows in the design state. KVButton1 lies
# on the left-aligned Panel1 at (40, 48), 75 x 25, with the face colour $C0DCC0.
check_screen() {
  "$DESIGNER" "$WORK/saved.dfm" >"$WORK/$STAGE/shown.log" 2>&1 &
  PROGRAM_PID=$!
  # The designed form, a tool window that a window manager keeps over the designer's, moves off
  # the inspector first.
  locate_shown "KV Library \(all components\) Demo"
  xdotool windowmove --sync "$WIN" 600 400
  check_popup
  # Back to the form, with the keys: the clicks and keys below are the form's.
  locate_shown "KV Library \(all components\) Demo"
  bring_up "$WIN"
  expect_pixel 8 40 "0 0 0" "a dot of the grid on the panel"
  expect_pixel 9 40 "212 208 200" "the panel's face beside a dot"
  expect_pixel 77 55 "192 220 192" "KVButton1's face"
  expect_pixel $((W - 3)) $((H - 3)) "0 0 0" "the form's size handle"
  [ "$(pixel $((X + 40)) $((Y + 48)))" != "0 0 0" ] ||
    fail "a grab handle shows on KVButton1 before it is selected"
  # The pointer leaves after the click: the server draws it into the screen's pixels.
  xdotool mousemove --sync $((X + 77)) $((Y + 60)) click 1 mousemove --sync 1000 740
  sleep 0.3
  local Corner
  for Corner in "40 48" "77 48" "115 48" "115 60" "115 73" "77 73" "40 73" "40 60"; do
    # shellcheck disable=SC2086 # the corner is two numbers
    expect_pixel $Corner "0 0 0" "a grab handle of the clicked KVButton1"
  done
  echo "$STAGE: the screen shows the form in the design state and the grab handles after a click"

  # The clipboard is the X server's: Ctrl+C puts the selected button's description there for
  # any program to read, and a description put there by another program pastes as components,
  # selected, so their handles show.
  xdotool key --clearmodifiers ctrl+c
  local Copied=""
  for _ in $(seq 20); do
    Copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ -n "$Copied" ] && break
    sleep 0.1
  done
  grep -q "^object KVButton1: TKVButton\$" <<<"$Copied" ||
    fail "the clipboard does not hold the copied button: $Copied"
  [ "$(pixel $((X + 12)) $((Y + 12)))" != "0 0 0" ] || fail "black at (12, 12) before the paste"
  printf "object Pasted1: TButton\n  Left = 12\n  Top = 12\n  Width = 60\n  Height = 20\nend\n" |
    timeout 5 xclip -i -selection clipboard >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+v
  sleep 0.3
  expect_pixel 12 12 "0 0 0" "a grab handle of the pasted button"
  expect_pixel 72 32 "0 0 0" "a grab handle of the pasted button"
  echo "$STAGE: copying and pasting went through the X clipboard"
}

# bring_up WINDOW: the window over the others, with the keyboard's focus: asked of the window
# manager where there is one, done directly on a bare server.
bring_up() {
  if [ "$STAGE" = bare ]; then
    xdotool windowraise "$1" windowfocus --sync "$1"
  else
    xdotool windowactivate --sync "$1"
  fi
  sleep 0.3
}

# check_popup: in the designer's window, raised over the designed form, the inspector shows the
# form's rows; Align's drop-down is the third row's editor, (135, 360) to (395, 377), its button
# at the right. Clicked, its list opens below it at once, the current value highlighted.
check_popup() {
  locate_shown "KV Designer - $WORK/saved.dfm"
  bring_up "$WIN"
  expect_pixel 300 368 "255 255 255" "the face of the Align row's drop-down"
  local N
  N=$(count_in $((X + 137)) $((Y + 379)) 240 40 $HIGHLIGHT)
  [ "$N" -eq 0 ] || fail "the highlight shows below the Align row before its list opens ($N pixels)"
  xdotool mousemove --sync $((X + 386)) $((Y + 368)) click 1 mousemove --sync 1000 740
  sleep 0.3
  N=$(count_in $((X + 137)) $((Y + 379)) 240 40 $HIGHLIGHT)
  [ "$N" -ge 1500 ] || fail "no list with its current value highlighted below the Align row ($N pixels)"
  xdotool key Escape
  echo "$STAGE: the inspector's drop-down list showed on the screen right after the click"
}

check_stage() {
  STAGE=$1
  rm -rf "${WORK:?}/$STAGE" "$WORK/saved.dfm"
  start_stage "$STAGE" "$WORK/$STAGE"

  "$DESIGNER" --script "$SCRIPT" >"$WORK/$STAGE/designer.log" 2>&1 &
  PROGRAM_PID=$!
  local Seen=""
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    [ -n "$Seen" ] || Seen=$(xdotool search --onlyvisible --name "^KV Library \(all components\) Demo\$" 2>/dev/null | head -n 1)
    sleep 0.2
  done
  wait "$PROGRAM_PID"
  local Code=$?
  PROGRAM_PID=""
  [ "$Code" -eq 0 ] || fail "the designer exited $Code: $(cat "$WORK/$STAGE/designer.log")"
  [ -n "$Seen" ] || fail "the designed form's window never showed its title"
  cmp -s "$WORK/expected.dfm" "$WORK/saved.dfm" ||
    fail "the saved form differs: $(diff "$WORK/expected.dfm" "$WORK/saved.dfm")"
  echo "$STAGE: the designer built the form and saved the expected description"
  check_screen
  end_stage
}

check_stage bare
check_stage openbox
