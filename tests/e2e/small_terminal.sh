#!/bin/bash
# SPDX-License-Identifier: MIT
# A terminal smaller than 80 x 25 gets a message and no key acts until it is large enough;
# every resize redraws the screen at the top left.

. "$(dirname "$0")/lib.sh"

expect_message() {
  wait_for "^KALDORIX needs a terminal of at least 80 x 25;" "the size message"
  wait_for "^this one is $1 x $2\$" "the size $1 x $2 in the message"
}

start_pane 60 20
run "$program; echo status=\$?"
expect_message 60 20
# The keys must have been read while the terminal is too small: wait until the program's
# count of bytes read has grown by theirs (two 3-byte arrows and Enter).
pid=$(program_pid)
bytes_read() { awk '/^rchar/ {print $2}' "/proc/$pid/io"; }
before=$(bytes_read)
t send-keys Down Down Enter
keys_read() { [ $(($(bytes_read) - before)) -ge 7 ]; }
until_true keys_read || fail "the program did not read the keys"
t resize-window -x 80 -y 25
wait_for_title
[ "$(row 9 | grep -c 'OPEN KALDORIX DATA FILE')" = 1 ] || fail "the menu is not at the top left"
read_colours
expect_colours 9 16 46 "30/47" "entry 1 still highlighted: keys typed blind are dropped"

t resize-window -x 100 -y 30
wait_for '^║ FILE ║ NONE {39}║ CASES ║ 0 {9}║$' "the status line on row 22 of the larger terminal"
[ "$(row 23 | sed 's/^ *//')" = "MAKE SELECTION AND PRESS RETURN" ] || fail "row 23 after growing"

t resize-window -x 79 -y 25
expect_message 79 25
t resize-window -x 80 -y 25
wait_for_title

t send-keys Up Enter
wait_for '^status=0$' "the program's end"
screen | grep -qx 'END OF KALDORIX' || fail "END OF KALDORIX is not on the screen"
echo "small terminal: ok"
