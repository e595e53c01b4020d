#!/usr/bin/env bash
# The real window under Xvfb: a story level's clock runs, Escape pauses the level, and the clock label then
# stays the same for 5 s, as a player at the keyboard would see. Exit 77 (skipped) without Xvfb, xdotool or
# ImageMagick's import.
# usage: pause_in_window.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/window_script.sh"
require_tools xvfb-run xdotool import compare
run_in_xvfb 9400 "$0" "$@"
start_game "$program" Level1

# The level clock, top right of the window.
clock() { import -window root -crop 260x50+1010+65 +repage "$work/$1.png"; }

sleep 1.5
clock running1
sleep 2.2
clock running2
if same running1 running2; then
  echo "FAIL: the clock did not run before the pause"; cat "$work/game.log"; exit 1
fi
xdotool key --window "$window" Escape
sleep 0.5
clock paused1
sleep 5
clock paused2
if ! same paused1 paused2; then
  echo "FAIL: the clock label changed while the level was paused"; cat "$work/game.log"; exit 1
fi
import -window root "$work/paused.png"
echo "PASS: the clock stood for 5 s while paused"
[ -n "${VORTHANIX_KEEP_SHOT:-}" ] && cp "$work/paused.png" "$VORTHANIX_KEEP_SHOT"
exit 0
