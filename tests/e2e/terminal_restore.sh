#!/bin/bash
# SPDX-License-Identifier: MIT
# The terminal comes back as it was however the program ends: a signal to end, the terminal
# hanging up, a crash.

. "$(dirname "$0")/lib.sh"

# A script, not the interactive shell, runs the program: an interactive bash drops the rest of
# a command line when its command dies of SIGINT.
cat >"$work/run.sh" <<SCRIPT
ulimit -c 0
stty -g >"$work/modes-before"
"$program"
status=\$?
stty -g >"$work/modes-after"
echo status=\$status
SCRIPT

start_pane
for signal in TERM INT HUP QUIT SEGV ABRT; do
  rm -f "$work/modes-before" "$work/modes-after"
  run "clear; bash $work/run.sh"
  wait_for_title
  kill -s "$signal" "$(program_pid)"
  wait_for '^status=' "the end after SIG$signal"
  want=$((128 + $(kill -l "$signal")))
  screen | grep -qx "status=$want" || fail "SIG$signal: $(screen | grep status=), not status=$want"
  cmp -s "$work/modes-before" "$work/modes-after" || fail "SIG$signal: terminal modes not restored"
  [ "$(t display-message -p '#{alternate_on}')" = 0 ] || fail "SIG$signal: still the alternate screen"
  [ "$(t display-message -p '#{cursor_flag}')" = 1 ] || fail "SIG$signal: the cursor is still hidden"
  run "clear; echo alive-$signal"
  wait_for "^alive-$signal\$" "the shell's answer after SIG$signal"
  echo "SIG$signal: terminal restored"
done
