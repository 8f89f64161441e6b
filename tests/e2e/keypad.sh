#!/bin/bash
# SPDX-License-Identifier: MIT
# The number pad in a real terminal: Enter and the digits, point, plus, minus, slash and star of
# the keypad type as the main keys do, under several terminal descriptions, in application
# keypad mode (the program's) and in normal keypad mode.

. "$(dirname "$0")/lib.sh"

keypad_off() { [ "$(t display-message -p '#{keypad_flag}')" = 0 ]; }

start_pane
run "cd $work"
for term in tmux-256color screen-256color xterm-256color xterm; do
  for mode in application normal; do
    what="TERM=$term, $mode keypad mode"
    cp "$(dirname "$0")/../../examples/KALDB.DAT" "$work/DATA.DAT"
    run "clear; TERM=$term $program; echo status=\$?"
    wait_for_title
    [ "$(t display-message -p '#{keypad_flag}')" = 1 ] || fail "$what: no application keypad mode"
    if [ "$mode" = normal ]; then
      # What a terminal does that ignores the request: the keypad sends plain characters.
      printf '\033>' >"$(t display-message -p '#{pane_tty}')"
      until_true keypad_off || fail "$what: keypad mode still on"
    fi
    # Entry 1 by keypad Enter; a name typed on the keypad; keypad Enter accepts it.
    t send-keys KPEnter
    wait_for 'ENTER AMPHIBOLE FILENAME' "$what: the open dialog after keypad Enter"
    t send-keys -l data.dat
    t send-keys KPEnter
    wait_for '║ CASES ║ 8 ' "$what: the file opened by keypad Enter"
    t send-keys Down Down KPEnter
    wait_for 'ENTER SAMPLE NO' "$what: the editor"
    t send-keys KP1 KP+ KP2 KP- KP3 KP/ KP4 KP\* KP5 KP6 KP7 KPEnter
    wait_for ' NEW$' "$what: a new sample"
    row 2 | grep -q '^Sample   1+2-3/4\*567 *$' || fail "$what: the name is '$(row 2)'"
    t send-keys KP8 KP9 KP. KP0 KPEnter
    wait_for '^║ SiO2     89\.0 ' "$what: SiO2 typed on the keypad"
    wait_for 'Total +89\.00 ' "$what: the total after keypad Enter"
    for _ in $(seq 13); do t send-keys KPEnter; done
    wait_for 'ENTER SAMPLE NO' "$what: the sample prompt after the last field"
    t send-keys Escape
    wait_for '║ CASES ║ 9 ' "$what: the menu after the update"
    grep -q $'^"1+2-3/4\\*567"\r$' "$work/DATA.DAT" || fail "$what: the new sample is not in the file"
    t send-keys Up Up Up KPEnter
    wait_for '^status=0$' "$what: the end by keypad Enter on EXIT TO DOS"
    echo "$what: ok"
  done
done
