# The common start of the window scripts, sourced by them: the tools they need, the move into a display of
# Xvfb of their own, and the program playing a scene in a 1280x720 window that has the focus.

# Exit 77 (skipped) when one of the tools is missing.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Runs the calling script again inside Xvfb. Display numbers are searched from one of the script's own
# (`base`, apart from the other window scripts'), so parallel runs do not race for the same number.
# usage: run_in_xvfb BASE "$0" "$@"
run_in_xvfb() {
  local base=$1
  shift
  if [ -z "${VORTHANIX_IN_XVFB:-}" ]; then
    VORTHANIX_IN_XVFB=1 exec xvfb-run -a -n $((base + $$ % 4000)) -s '-screen 0 1280x720x24' "$@"
  fi
}

# Plays SCENE in the program's window on a fresh data folder under $work (removed at exit with the game),
# and waits for the window, setting $game and $window.
# usage: start_game PROGRAM SCENE
start_game() {
  work=$(mktemp -d)
  # The game writes its settings as it quits: wait for it, so the folder is not removed under it.
  trap 'kill "$game" 2> /dev/null || true; wait "$game" 2> /dev/null || true; rm -rf "$work"' EXIT
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$1" play --scene "$2" --data-dir "$work/data" --size 1280x720 > "$work/game.log" 2>&1 &
  game=$!
  window=$(xdotool search --sync --name '^Vorthanix$' | head -1)
  xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
}

# Whether the two pictures $work/A.png and $work/B.png are the same, pixel for pixel.
# usage: same A B
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }
