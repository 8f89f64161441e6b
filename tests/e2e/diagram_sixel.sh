#!/bin/bash
# A diagram as sixel pixels in a real xterm (as a VT340, under Xvfb): detected without being
# asked for, covering the 80 x 25 cell area, and the text screen given back pixel for pixel.

. "$(dirname "$0")/lib.sh"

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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.05; done
[ -s display.txt ] || fail "Xvfb did not start"
export DISPLAY=":$(cat display.txt)"
xterm -ti vt340 -fa 'DejaVu Sans Mono' -fs 10 -geometry 80x25+0+0 \
  -e env LANG=C.UTF-8 "$viewer" "$examples/KALDA.DAT" 2 CUMM-01 2>xterm.log &
xterm_pid=$!

shot() { xwd -root -silent | convert xwd:- -crop 800x500+0+0 +repage "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Waits until the screenshot has changed from the previous one and then stays still.
shot_when_still() {
  local previous=$1 name=$2
  for _ in $(seq 100); do
    sleep 0.2
    shot "$name"
    [ -n "$previous" ] && same "$previous" "$name" && continue
    sleep 0.3
    shot "again-$name"
    same "$name" "again-$name" && return 0
  done
  fail "the terminal did not settle on $name"
}
# Without a window manager the keyboard follows the pointer: keep it over the xterm.
press() { xdotool mousemove 200 200 type x; }

for _ in $(seq 100); do xdotool search --class xterm >/dev/null 2>&1 && break; sleep 0.1; done
shot_when_still "" title.png
press
shot_when_still title.png diagram.png
press
shot_when_still diagram.png back.png

# Lit pixels per screen column: the diagram's three vertical frame lines at x = 100, 300 and
# 500 of the bitmap stand 200 pixels apart on the screen (the image is not scaled across).
columns=$(convert diagram.png -colorspace gray -threshold 50% -scale 800x1! -depth 8 txt:- |
  awk -F'[,:() ]+' 'NR > 1 && $4 > 60 { print $1 }')
left=""
for c in $columns; do [ "$c" -gt 4 ] && [ "$c" -lt 200 ] && { left=$c; break; }; done
[ -n "$left" ] || fail "no frame line in the diagram's screenshot"
for x in $((left + 200)) $((left + 400)); do
  echo "$columns" | grep -qx "$x" || fail "no frame line at screen column $x (left edge $left)"
done
same title.png back.png || fail "the text screen did not come back pixel for pixel"
cp diagram.png "${KALDORIX_SCREENSHOT:-/dev/null}" 2>/dev/null
echo "diagram sixel: ok"
