#!/usr/bin/env bash
# The real window under Xvfb: a story level's clock runs, Escape pauses the level, and the clock label then
# stays the same for 5 s, as a player at the keyboard would see. Exit 77 (skipped) without Xvfb, xdotool or
# ImageMagick's import.
# usage: pause_in_window.sh PROGRAM
set -euo pipefail
program=$1
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [ -z "${VORTHANIX_IN_XVFB:-}" ]; then
  # Display numbers are searched from one of our own (apart from the other window tests'), so parallel
  # runs do not race for the same number.
  VORTHANIX_IN_XVFB=1 exec xvfb-run -a -n $((9400 + $$ % 4000)) -s '-screen 0 1280x720x24' "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$game" 2> /dev/null || true; rm -rf "$work"' EXIT
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$program" play --scene Level1 --data-dir "$work/data" --size 1280x720 > "$work/game.log" 2>&1 &
game=$!
window=$(xdotool search --sync --name '^Vorthanix$' | head -1)
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"

# The level clock, top right of the window.
clock() { import -window root -crop 260x50+1010+65 +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }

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
