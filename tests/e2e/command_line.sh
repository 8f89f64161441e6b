#!/bin/bash
# SPDX-License-Identifier: MIT
# The program's own command line, as a script meets it: bad use is status 1 and one line on
# stderr, the usage goes to stdout only when asked for.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1

bad_use() {
  local message=$1
  shift
  "$program" "$@" </dev/null >stdout.txt 2>stderr.txt
  local got=$?
  [ "$got" = 1 ] || fail "$*: status $got, not 1"
  [ "$(cat stderr.txt)" = "kaldorix: $message (kaldorix --help shows the usage)" ] ||
    fail "$*: stderr '$(cat stderr.txt)'"
  [ -s stdout.txt ] && fail "$*: wrote to stdout"
  return 0
}
bad_use "unknown command exprot" exprot KALDA.DAT --method 1
bad_use "unknown option --bogus" --bogus
bad_use "--printer needs a value" --printer=
bad_use "--graphics takes auto, sixel, kitty or symbols, not ascii" --graphics=ascii

# A printer destination that would damage a file or make one of a mistyped folder is refused
# before the screen starts.
refused() {
  local message=$1
  shift
  "$program" "$@" </dev/null >stdout.txt 2>stderr.txt
  local got=$?
  [ "$got" = 1 ] || fail "$*: status $got, not 1"
  [ "$(cat stderr.txt)" = "kaldorix: $message" ] || fail "$*: stderr '$(cat stderr.txt)'"
}
cp "$examples/KALDA.DAT" .
refused "--printer=KALDA.DAT: a data file, which print jobs would damage" --printer=KALDA.DAT
refused "--printer=prints/: no such folder" --printer=prints/
[ -e prints ] && fail "--printer=prints/ made a file"
refused "standard input and output must be a terminal" --printer=KALDA.TXT

"$program" --help </dev/null >stdout.txt 2>stderr.txt || fail "--help: status $?"
grep -q '^usage: kaldorix ' stdout.txt || fail "--help printed no usage"
[ -s stderr.txt ] && fail "--help wrote to stderr"
echo "command line: ok"
