#!/bin/bash
# SPDX-License-Identifier: MIT
# A diagram as sixel pixels in a real xterm (as a VT340, under Xvfb): detected without being
# asked for, covering the 80 x 25 cell area, and the text screen given back pixel for pixel.

. "$(dirname "$0")/lib.sh"

for tool in Xvfb xterm xdotool xwd convert compare; do
  command -v "$tool" >/dev/null ||
    { echo "diagram sixel: skipped: no $tool (scripts/setup.sh installs it)"; exit 77; }
done
viewer="$(dirname "$program")/kaldorix_diagram_viewer"
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1

xvfb_pid=""
xterm_pid=""
stop_x() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  cleanup
}
trap stop_x EXIT

# -noreset: a server that resets when its last client leaves (a shot, a search) refuses the
# clients that connect meanwhile, the xterm too.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb_pid=$!
until_true test -s display.txt || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(cat display.txt)"
# Glyphs without grey edges: an antialiased glyph's edge reaching into the next cell stays or
# is painted over depending on how xterm's reads split the text, which no wait decides.
xterm -ti vt340 -fa 'DejaVu Sans Mono:antialias=false' -fs 10 -geometry 80x25+0+0 \
  -e env LANG=C.UTF-8 "$viewer" "$examples/KALDA.DAT" 2 CUMM-01 2>xterm.log &
xterm_pid=$!

shot() { xwd -root -silent | convert xwd:- -crop 800x500+0+0 +repage "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Waits until the screenshot passes the check and then stays unchanged over four more shots
# (xterm draws a frame in pieces as it reads them), with a limit meant for a slow machine.
shot_when() {
  local name=$1 check=$2 still=0 deadline=$((SECONDS + 60))
  shot "$name"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
    shot "next-$name"
    if ! same "$name" "next-$name"; then
      still=0
      mv "next-$name" "$name"
    elif "$check" "$name"; then
      still=$((still + 1))
      [ "$still" -ge 4 ] && return 0
    fi
  done
  return 1
}
# Screen columns of the screenshot with many lit pixels.
lit_columns() {
  convert "$1" -colorspace gray -threshold 50% -scale 800x1! -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $4 > 60 { print $1 }'
}
# The diagram's three vertical frame lines at x = 100, 300 and 500 of the bitmap stand 200
# pixels apart on the screen (the image is not scaled across).
has_frame_lines() {
  local columns c x left=""
  columns=$(lit_columns "$1")
  for c in $columns; do [ "$c" -gt 4 ] && [ "$c" -lt 200 ] && { left=$c; break; }; done
  [ -n "$left" ] || return 1
  for x in $((left + 200)) $((left + 400)); do echo "$columns" | grep -qx "$x" || return 1; done
}
not_blank() { ! same "$1" blank.png; }
is_title() { same "$1" title.png; }
# Without a window manager the keyboard follows the pointer: keep it over the xterm.
press() { xdotool mousemove 200 200 type x; }

xterm_shown() { xdotool search --class xterm >/dev/null 2>&1; }
xterm_state() { kill -0 "$xterm_pid" 2>/dev/null && echo running || echo ended; }
until_true xterm_shown || fail "no xterm window (xterm $(xterm_state)): $(cat xterm.log)"
convert -size 800x500 xc:black blank.png
shot_when title.png not_blank || fail "the title screen did not settle (xterm $(xterm_state))"
press
shot_when diagram.png has_frame_lines ||
  fail "no diagram with three frame lines 200 pixels apart; lit columns:" $(lit_columns diagram.png)
press
# Every pixel of the diagram gone and every one of the text screen back.
shot_when back.png is_title || fail "the text screen did not come back pixel for pixel:" \
  "$(compare -metric AE title.png back.png null: 2>&1) pixels differ, within" \
  "$(convert title.png back.png -compose difference -composite -trim -format %@ info:)"
cp diagram.png "${KALDORIX_SCREENSHOT:-/dev/null}" 2>/dev/null
echo "diagram sixel: ok"
