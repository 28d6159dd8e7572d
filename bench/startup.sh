#!/usr/bin/env bash
# Start-up of the demo against its FLTK 1.3 peer, side by side on one virtual X server: each
# program draws its first frame, saves it as a PNG and ends (`--screenshot FILE`), several
# times; /usr/bin/time -v measures CPU time (user + system) and peak memory (maximum resident
# set). The median of the runs is shown, and the demo once more without a window system.
#
#   bench/startup.sh BUILD_DIR [RUNS]      (./kv bench runs it on build-bench)
#
# With STARTUP_EXTRA_MODULE=DIR, the demo also runs with the SDL backend module found in DIR
# (bench/sdl-x11-only.sh sets it to a module linked against an SDL2 built for X11 alone).
set -euo pipefail

BUILD=${1:?usage: startup.sh BUILD_DIR [RUNS]}
RUNS=${2:-11}
DEMO=$BUILD/demo/kvdemo
PEER=$BUILD/bench/fltk_demo
WORK=$(mktemp -d)
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT

for p in "$DEMO" "$PEER" /usr/bin/time; do
  [ -x "$p" ] || { echo "startup.sh: $p is missing" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$WORK/display")"
# The same surroundings for all: no session bus, no sound.
export DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

# The programs take turns, one run each per round, so a change in the machine's load falls on
# all of them alike. GNU time shows CPU time to 10 ms, so the mean is shown beside the median.
NAMES=() COMMANDS=()
program() { # program NAME COMMAND...
  NAMES+=("$1")
  shift
  COMMANDS+=("$(printf '%q ' "$@")")
}
program "FLTK 1.3 peer" "$PEER" --screenshot "$WORK/fltk.png"
program "kvdemo (SDL2)" env KV_BACKEND=sdl "$DEMO" --screenshot "$WORK/kvdemo.png"
[ -z "${STARTUP_EXTRA_MODULE:-}" ] ||
  program "kvdemo (SDL2, X11 only)" env KV_BACKEND=sdl KV_MODULE_DIR="$STARTUP_EXTRA_MODULE" \
    "$DEMO" --screenshot "$WORK/extra.png"
program "kvdemo (headless)" env KV_BACKEND=headless "$DEMO" --screenshot "$WORK/headless.png"

for _ in $(seq "$RUNS"); do
  for I in "${!NAMES[@]}"; do
    eval "/usr/bin/time -v -o \"\$WORK/time\" ${COMMANDS[$I]}" >/dev/null 2>"$WORK/err" ||
      { cat "$WORK/err" >&2; echo "startup.sh: ${NAMES[$I]} failed" >&2; exit 1; }
    awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 }
      /Maximum resident/ { m = $2 } END { printf "%d %d\n", (u + s) * 1000, m }' \
      "$WORK/time" >>"$WORK/runs-$I"
  done
done

median() { sort -n | sed -n "$(((RUNS + 1) / 2))p"; }
echo "$RUNS runs each on $DISPLAY: CPU time (user + system), peak memory (max RSS)"
printf '%-26s %12s %12s %14s\n' "" "CPU median" "CPU mean" "peak median"
for I in "${!NAMES[@]}"; do
  printf '%-26s %9s ms %9s ms %11s kB\n' "${NAMES[$I]}" \
    "$(cut -d' ' -f1 "$WORK/runs-$I" | median)" \
    "$(awk '{ t += $1 } END { printf "%.1f", t / NR }' "$WORK/runs-$I")" \
    "$(cut -d' ' -f2 "$WORK/runs-$I" | median)"
done
