#!/bin/bash
# SPDX-License-Identifier: MIT
# Without the 8 x 8 font (an empty folder mounted over it, in a mount namespace of its own):
# the first classify command ends on the text screen with the notice on row 23 until a key;
# the next one goes straight back to the menu.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
fonts=/usr/share/consolefonts
mkdir "$work/nofonts"
unshare -m sh -c "mount --bind '$work/nofonts' $fonts" 2>/dev/null || {
  echo "skipped: no mount namespace here (needs root)"
  exit 77
}
cp "$examples/KALDA.DAT" "$work/KALDA.DAT"
cd "$work" || exit 1

notice='DIAGRAM TEXT NOT SHOWN: THE 8 X 8 FONT IS MISSING \(INSTALL CONSOLE-DATA\)'
choice='E\.\.\.EPSON PRINTER L\.\.\.POSTSCRIPT LASER PRINTER'
menu='MAKE SELECTION AND PRESS RETURN'
keys() {
  local key=$1 n=$2 i
  for ((i = 0; i < n; i++)); do t send-keys "$key"; done
}
classify() {
  keys Down 3
  t send-keys Enter
  wait_for 'ENTER SAMPLE NUMBER'
  t send-keys -l amph-02 && t send-keys Enter
  wait_for "$choice" "the group diagram's printer choice"
  t send-keys Escape
}

start_pane
run "unshare -m sh -c 'mount --bind nofonts $fonts && exec $program --graphics=symbols'; echo status=\$?"
wait_for_title
t send-keys Enter
wait_for 'ENTER KALDORIX DATA FILENAME'
t send-keys -l kalda.dat && t send-keys Enter
wait_for 'CASES ║ +18 ' "the file in the status line"

classify
wait_for "$notice" "the notice"
sleep 0.5
row 23 | grep -qE "^ $notice" || fail "row 23 is '$(row 23)' while the notice waits"
screen | grep -q "$menu" && fail "the menu came back under the notice"
t send-keys Space
wait_for "$menu" "the menu after the notice"
screen | grep -qE "$notice" && fail "the notice stayed on the menu"
keys Up 3

classify
wait_for "$menu" "the menu after the second command"
screen | grep -qE "$notice" && fail "the second command gave the notice again"
keys Up 3
keys Down 9
t send-keys Enter
wait_for 'status=0' "the program's end"
echo "font missing: ok"
