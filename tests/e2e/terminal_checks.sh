#!/bin/bash
# SPDX-License-Identifier: MIT
# The terminal: a resize during any dialog redraws it exactly (every cell in its colours, the
# cursor where it was); no byte of a data file reaches the terminal as a control code, and
# each shows as its glyph; a terminal that closes ends the program.

. "$(dirname "$0")/lib.sh"

cd "$work" || exit 1
head -n 43 "$(dirname "$0")/../data/analyses/structure_a_1.dat" >A.DAT  # three samples
printf '"X","1"\r\n' >I.CSV

# A data file whose values hold every byte that a quoted value can hold: all but the quote
# (34) and Ctrl-Z (26, the end of a file), eight to a value, in three samples S1..S3.
{
  printf '1\r\n'
  byte=0
  for s in 1 2 3; do
    printf '"S%d"\r\n' "$s"
    for v in $(seq 12); do
      printf '"'
      for _ in $(seq 8); do
        while [ "$byte" = 26 ] || [ "$byte" = 34 ]; do byte=$((byte + 1)); done
        [ "$byte" -le 255 ] && printf "\\$(printf '%03o' "$byte")"
        byte=$((byte + 1))
      done
      printf '"\r\n'
    done
    printf '"0"\r\n'
  done
} >C.DAT

# The screen in its colours, and where the cursor is when it is shown.
snapshot() {
  t capture-pane -p -e
  local cursor
  cursor=$(t display-message -p '#{cursor_flag} #{cursor_x},#{cursor_y}')
  [ "${cursor% *}" = 1 ] && echo "cursor at ${cursor#* }" || echo "cursor hidden"
}

# Shrinks the terminal below 80 x 25, grows it beyond, and back: each time the screen must
# come back exactly as it was.
shows_before() { [ "$(snapshot)" = "$before" ]; }
check_resize() {
  local what=$1 before size
  # The screen as the program has finished drawing it: the same twice in a row.
  before=$(snapshot)
  for _ in $(seq 50); do
    sleep 0.1
    [ "$(snapshot)" = "$before" ] && break
    before=$(snapshot)
  done
  for size in "70 20" "100 30"; do
    t resize-window -x "${size% *}" -y "${size#* }"
    sleep 0.2
    t resize-window -x 80 -y 25
    until_true shows_before && continue
    diff <(echo "$before") <(snapshot) >&2
    fail "$what: not redrawn exactly after a resize to ${size/ / x }"
  done
}

start_pane
run "cd $work && $program; echo status=\$?"
wait_for_title
check_resize "the title screen"

# CREATE: the structure question, the name, the replace question (N keeps the file).
t send-keys Down Enter
wait_for 'SELECT FILE STRUCTURE'
check_resize "the structure question"
t send-keys a
wait_for 'ENTER NEW FILENAME'
check_resize "the new file name"
t send-keys -l A.DAT && t send-keys Enter
wait_for 'REPLACE THIS FILE Y OR N'
check_resize "the replace question"
t send-keys n Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'

# OPEN: the dialog, a message on its frame, then the file.
t send-keys Up Enter
wait_for 'ENTER AMPHIBOLE FILENAME'
check_resize "the open dialog"
t send-keys -l NOPE && t send-keys Enter
wait_for 'FILE NOT FOUND'
check_resize "a message on the frame"
t send-keys -l A.DAT && t send-keys Enter
wait_for 'MAKE SELECTION AND PRESS RETURN'

# EDIT: the sample prompt and a value field.
t send-keys Down Down Enter
wait_for 'ENTER SAMPLE NO'
check_resize "the sample prompt"
t send-keys -l "$(sed -n '2s/^"\(.*\)"\r$/\1/p' A.DAT)" && t send-keys Enter
wait_for ' EDIT$'
check_resize "value entry"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'

# TABLE TO PRINTER (ONE SAMPLE): the sample number dialog.
t send-keys Down Down Down Enter
wait_for 'ENTER SAMPLE NUMBER'
check_resize "the sample number dialog"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'

# IMPORT and EXPORT.
t send-keys Down Down Enter
wait_for 'ENTER ASCII FILENAME'
check_resize "the import dialog"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'
t send-keys Down Enter
wait_for 'SELECT METHOD'
check_resize "the method dialog"
t send-keys 1
wait_for 'ENTER EXPORT FILENAME'
check_resize "the export name"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'
echo "resize: every dialog redrawn exactly"

# The data file of every byte, shown in the editor, with the terminal's input recorded.
t pipe-pane -o "cat >>$work/output"
t send-keys Up Up Up Up Up Up Up Up Enter
wait_for 'ENTER AMPHIBOLE FILENAME'
t send-keys -l C.DAT && t send-keys Enter
wait_for 'MAKE SELECTION AND PRESS RETURN'
t send-keys Down Down Enter
glyphs=(' ☺☻♥♦♣♠•' '◘○◙♂♀♪♫☼' '►◄↕‼¶§▬↨' '↑↓←∟↔▲▼ ')
for s in 1 2 3; do
  wait_for 'ENTER SAMPLE NO'
  t send-keys -l "S$s" && t send-keys Enter
  wait_for ' EDIT$'
  if [ "$s" = 1 ]; then
    line=$(row 4)
    for v in 0 1 2; do
      shown=${line:11+22*v:8}
      [ "$shown" = "${glyphs[v]}" ] || fail "value $((v + 1)) of S1 shows '$shown'"
    done
    line=$(row 6)
    [ "${line:11:8}" = "${glyphs[3]}" ] || fail "value 4 of S1 shows '${line:11:8}'"
  fi
  t send-keys Down Down Down Down Down Down Down Down Down Down Down Down Down
done
wait_for 'ENTER SAMPLE NO'
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'
t pipe-pane
# What remains once the escape sequences are taken out holds no control byte but BEL, BS, TAB,
# LF and CR, and no C1 control in UTF-8. The terminal description ends its colour settings
# with a character set shift (SI or SO), which goes with them.
perl -0777 -ne '
  s/\e\[[0-9;]*m[\x0e\x0f]?//g;
  s/\e\[[\x30-\x3f]*[\x20-\x2f]*[\x40-\x7e]//g;
  s/\e\][^\a\e]*(\a|\e\\)//g;
  s/\e[P_][^\e]*\e\\//g;
  s/\e[\x20-\x2f]*[\x30-\x7e]//g;
  if (/([\x00-\x06\x0b\x0c\x0e-\x1f\x7f])/) { printf "control byte 0x%02x\n", ord($1); exit 1 }
  if (/\xc2([\x80-\x9f])/) { printf "C1 control U+%04X\n", ord($1); exit 1 }
' "$work/output" || fail "a control code reached the terminal"
echo "every byte of a data file shown as a glyph, none as a control code"

t send-keys Up Up Up Enter
wait_for '^status=0$' "the program's end"

# A terminal that closes: the program ends by itself.
t new-session -d -s closing -x 80 -y 25 \
  "cd $work && exec env TERM=tmux-256color LANG=C.UTF-8 $program"
pid=$(t display-message -p -t closing '#{pane_pid}')
closing_title() { t capture-pane -p -t closing | grep -q 'MAKE SELECTION AND PRESS RETURN'; }
until_true closing_title || fail "waited in vain for the title screen in the second terminal"
t kill-session -t closing
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
until_true program_ended || fail "the program runs on after its terminal closed"
echo "a closed terminal ends the program"
