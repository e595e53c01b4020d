#!/usr/bin/env bash
# The real window under Xvfb plays a run of the runner: a click on PLAY starts it (the score label counts
# up), and the arrow keys steer the craft, which banks towards the held key: its orange wings stand higher
# on one side with Left held and on the other with Right held. Exit 77 (skipped) without Xvfb, xdotool or
# ImageMagick.
# usage: runner_keys_in_window.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/window_script.sh"
require_tools xvfb-run xdotool import compare convert
run_in_xvfb 13400 "$0" "$@"
start_game "$program" Runner
fail() { echo "FAIL: $1"; cat "$work/game.log"; exit 1; }

# The score label, top middle; the craft, low in the middle of the window.
score() { import -window root -crop 200x110+540+110 +repage "$work/$1.png"; }
# Orange wing pixels in the upper left minus those in the upper right of the craft's box.
bank() {
  import -window root -crop 400x110+440+360 +repage "$work/$1.png"
  local orange='r>0.45 && g>0.15 && g<0.6 && b<0.35 ? 1 : 0'
  local left right
  left=$(convert "$work/$1.png" -crop 200x110+0+0 +repage -fx "$orange" -format '%[fx:int(mean*22000)]' info:)
  right=$(convert "$work/$1.png" -crop 200x110+200+0 +repage -fx "$orange" -format '%[fx:int(mean*22000)]' info:)
  echo $((left - right))
}

sleep 2
xdotool mousemove --window "$window" 640 360 click 1
sleep 0.8
score playing1
sleep 1.2
score playing2
same playing1 playing2 && fail "the score did not count after PLAY was clicked"
xdotool keydown --window "$window" Left
sleep 0.5
left=$(bank left)
xdotool keyup --window "$window" Left
xdotool keydown --window "$window" Right
sleep 0.5
right=$(bank right)
xdotool keyup --window "$window" Right
echo "wing balance with Left held: $left, with Right held: $right"
if [ $((left * right)) -ge 0 ] || [ "${left#-}" -lt 30 ] || [ "${right#-}" -lt 30 ]; then
  fail "the craft did not bank one way with Left and the other with Right"
fi
echo "PASS: PLAY started the run and the arrow keys banked the craft both ways"
exit 0
