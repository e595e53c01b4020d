#!/usr/bin/env bash
# The real window under Xvfb: a player reaches the first defence level from the start page with the mouse
# alone (TAP TO PLAY, PLAY, DEFENCE, the Mossy Ford button), sees its intro banner come and go, pans the
# camera with a right-drag, pauses and resumes with the II and RESUME buttons, then starts the waves and
# leaves the keep undefended until the end screen opens. Exit 77 (skipped) without
# Xvfb, xdotool or ImageMagick.
# usage: defence_in_window.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/window_script.sh"
require_tools xvfb-run xdotool import compare convert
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
# Left undefended after START WAVES, the keep falls and the end screen opens: its orange MENU button shows
# where the battlefield was.
menu_button_shown() {
  local rgb
  rgb=$(import -window root -crop 1x1+505+455 +repage png:- |
    convert - -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
  read -r r g b <<< "$rgb"
  [ "$r" -gt 200 ] && [ "$g" -gt 130 ] && [ "$g" -lt 200 ] && [ "$b" -lt 110 ]
}
menu_button_shown && fail "the end screen showed before the waves"
click 175 625 1 # START WAVES
ended=
for _ in $(seq 1 120); do
  if menu_button_shown; then ended=1; break; fi
  sleep 1
done
[ -n "$ended" ] || fail "no end screen after the undefended keep should have fallen"
echo "PASS: the mouse took the player into Mossy Ford, its intro showed, the camera panned, the level paused, and left undefended it ended on its end screen"
[ -n "${VORTHANIX_KEEP_SHOT:-}" ] && import -window root "$VORTHANIX_KEEP_SHOT"
exit 0
