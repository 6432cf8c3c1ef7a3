#!/bin/sh
# on_private_display.sh COMMAND [ARG...]: runs the command on an X display of its own, an Xvfb (1920x1080, 24-bit)
# started for it and stopped after it, with SDL_VIDEODRIVER=x11; exits with the command's status.
#
# Xvfb picks its own free display number (-displayfd), so runs started at once (other test programs, other
# checkouts on the machine) never race for one as `xvfb-run -a` can. -noreset keeps the server up when its last
# client leaves: a server that resets refuses connections for a moment, and a window opened then falls to SDL's
# offscreen driver (no X11, no desktop pointer).
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/kidlearn-xvfb-XXXXXX") || exit 1
xvfb=""
finish() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
# Waited for as long as Xvfb runs (a busy machine only makes it slower): it writes its display number, or it ends.
until [ -s "$dir/display" ] && grep -q '[0-9]' "$dir/display"; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "on_private_display.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(tr -dc '0-9' <"$dir/display")" SDL_VIDEODRIVER=x11 "$@"
