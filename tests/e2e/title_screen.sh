#!/bin/bash
# SPDX-License-Identifier: MIT
# The title screen in a real terminal: its text and colours, the highlight, keys that do
# nothing, and entry 10 leaving the terminal as it was.

. "$(dirname "$0")/lib.sh"

# Without a terminal the program refuses in one line.
"$program" </dev/null >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "stdin not a terminal: exit status $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "stdin not a terminal: stderr is not one line"
[ -s "$work/out" ] && fail "stdin not a terminal: something on stdout"

start_pane
run "stty -g >$work/modes-before; $program; echo status=\$?; stty -g >$work/modes-after"
wait_for 'MAKE SELECTION AND PRESS RETURN' "the title screen"

expect_row() {
  local r=$1 pattern=$2
  row "$r" | grep -qE -- "$pattern" || fail "row $r is '$(row "$r")', expected /$pattern/"
}
expect_row 2 '^ {48}KALDORIX *$'
expect_row 8 '^  ▒{10}╔═{35}╤═╗▒{12}$'
entries=("OPEN KALDORIX DATA FILE" "CREATE A NEW KALDORIX DATA FILE" "EDIT/ENTER DATA"
  "CLASSIFY ONE SAMPLE" "CLASSIFY ALL DATA (ONE METHOD)" "TABLE TO PRINTER (ONE SAMPLE)"
  "TABLE TO PRINTER (ALL SAMPLES)" "IMPORT FROM ASCII" "EXPORT TO ASCII (ONE METHOD)"
  "EXIT TO DOS")
for i in "${!entries[@]}"; do
  r=$((9 + i))
  line=$(row "$r")
  text=${line:15:31}
  [ "${text%"${text##*[! ]}"}" = "${entries[i]}" ] ||
    fail "row $r is '$(row "$r")', expected entry '${entries[i]}' at column 16"
done
expect_row 19 '^ {12}╚═{35}╧═╝$'
expect_row 22 '^║ FILE ║ NONE {39}║ CASES ║ 0 {9}║$'
expect_row 23 '^ {19}MAKE SELECTION AND PRESS RETURN$'

# The highlight: black on light grey; the other entries bright white on black.
highlight="30/47"
plain="97/40"
expect_highlight_on() {
  local entry=$1 i
  read_colours
  for i in $(seq 1 10); do
    if [ "$i" -eq "$entry" ]; then
      expect_colours $((8 + i)) 16 46 "$highlight" "entry $i highlighted"
    else
      expect_colours $((8 + i)) 16 46 "$plain" "entry $i plain"
    fi
  done
}
# Waits until the highlight shows on the entry's row.
highlight_on() { read_colours && [ "${colour[$((8 + $1)),16]:-}" = "$highlight" ]; }
wait_highlight() {
  until_true highlight_on "$1" || fail "the highlight did not reach entry $1"
  expect_highlight_on "$1"
}
expect_highlight_on 1
expect_colours 22 1 73 "30/47" "status line"
expect_colours 23 20 50 "37/40" "prompt"

t send-keys Down
wait_highlight 2

# Esc, letters, digits and function keys do nothing; the Down after them shows they were read.
before=$(screen)
t send-keys Escape a Q 7 F1 Home PageDown Down
wait_highlight 3
[ "$(screen)" = "$before" ] || fail "a key other than Up, Down and Enter changed the screen text"

# Idle at the menu: wake-ups (voluntary context switches) and CPU time over one second.
pid=$(program_pid)
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
s0=$(switches) c0=$(ticks)
sleep 1
s1=$(switches) c1=$(ticks)
echo "idle at the menu: $((s1 - s0)) wake-ups in 1 s, $((c1 - c0)) CPU ticks of $(getconf CLK_TCK)"
[ $((s1 - s0)) -le 110 ] || fail "idle: $((s1 - s0)) wake-ups in a second, more than 100 polls"

t send-keys Up Up
wait_highlight 1
t send-keys Up
wait_highlight 10
t send-keys Enter
wait_for '^status=' "the program's end"
screen | grep -qx 'END OF KALDORIX' || fail "END OF KALDORIX is not on the screen"
screen | grep -qx 'status=0' || fail "exit status: $(screen | grep status=)"
wait_for '^\$ ?$' "the shell prompt after the program"
cmp -s "$work/modes-before" "$work/modes-after" || fail "the terminal modes were not restored"
[ "$(t display-message -p '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
run "echo alive-\$((6 * 7))"
wait_for '^alive-42$' "the shell's answer"
echo "title screen: ok"
