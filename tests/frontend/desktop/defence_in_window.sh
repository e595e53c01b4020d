#!/usr/bin/env bash
# The real window under Xvfb: a player reaches the first defence level from the start page with the mouse
# alone (TAP TO PLAY, PLAY, DEFENCE, the Mossy Ford button), sees its intro banner come and go, pans the
# camera with a right-drag and pauses and resumes with the II and RESUME buttons. Exit 77 (skipped) without
# Xvfb, xdotool or ImageMagick.
# usage: defence_in_window.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/window_script.sh"
require_tools xvfb-run xdotool import compare
run_in_xvfb 15400 "$0" "$@"
start_game "$program" Boot
fail() { echo "FAIL: $1"; cat "$work/game.log"; exit 1; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.8}"; }
# The intro banner's place, top middle; the middle of the battlefield.
banner() { import -window root -crop 680x170+300+65 +repage "$work/$1.png"; }
field() { import -window root -crop 600x300+340+300 +repage "$work/$1.png"; }

sleep 2
click 640 460 # TAP TO PLAY
click 234 252 # PLAY
click 640 465 # DEFENCE
import -window root "$work/page.png"
click 184 340 1.5 # Mossy Ford
banner intro
sleep 3.5
banner building
same intro building && fail "the intro banner did not show and go (or the level did not start)"

field before
xdotool mousemove --window "$window" 640 300 mousedown 3
for y in 340 380 420 460 500; do
  xdotool mousemove --window "$window" 640 "$y"
  sleep 0.05
done
xdotool mouseup 3
sleep 0.5
field panned
same before panned && fail "a right-drag did not pan the camera"

click 1220 60 1 # II
import -window root -crop 700x520+290+100 +repage "$work/paused.png"
field paused1
sleep 2
field paused2
same paused1 paused2 || fail "the level moved on while paused"
click 640 310 1 # RESUME
import -window root -crop 700x520+290+100 +repage "$work/resumed.png"
same paused resumed && fail "RESUME did not close the pause panel"
echo "PASS: the mouse took the player into Mossy Ford, its intro showed, the camera panned and the level paused"
[ -n "${VORTHANIX_KEEP_SHOT:-}" ] && import -window root "$VORTHANIX_KEEP_SHOT"
exit 0
