#!/bin/bash
# SPDX-License-Identifier: MIT
# The batch export of the built program, as a script uses it: no terminal, many files, the
# status and the one line on stderr of each failure.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1

for i in $(seq 200); do cp "$examples/KALDB.DAT" "B$i.DAT"; done
for f in B*.DAT; do
  "$program" export "$f" --method 3 --output "${f%.DAT}.TXT" </dev/null >/dev/null 2>&1 ||
    fail "export of $f ended with $?"
done
[ "$(ls B*.TXT | wc -l)" = 200 ] || fail "not every file was exported"
# The same 200 files in one run into a folder: the same bytes under the same names.
mkdir dir
"$program" export B*.DAT --method 3 --output-dir dir </dev/null >stdout.txt 2>stderr.txt ||
  fail "export of 200 files into a folder ended with $?"
[ -s stdout.txt ] || [ -s stderr.txt ] && fail "the run into a folder wrote: $(cat stderr.txt)"
[ "$(ls dir | wc -l)" = 200 ] || fail "not every file was exported into the folder"
for f in B*.TXT; do cmp -s "$f" "dir/$f" || fail "dir/$f differs from the export of its own run"; done
"$program" export B1.DAT NONE.DAT B2.DAT --method 3 --output-dir dir2 --keep-going \
  </dev/null >/dev/null 2>stderr.txt
[ $? = 2 ] || fail "a run with failures did not end with status 2"
[ "$(cat stderr.txt)" = "kaldorix export: dir2/B1.TXT: no such file or folder
kaldorix export: NONE.DAT: no such file or folder
kaldorix export: dir2/B2.TXT: no such file or folder" ] || fail "keep-going said '$(cat stderr.txt)'"
"$program" export B7.DAT --method=3 </dev/null >stdout.txt 2>stderr.txt || fail "to stdout: $?"
cmp -s stdout.txt B7.TXT || fail "standard output differs from the output file"
[ -s stderr.txt ] && fail "a successful export wrote to stderr: $(cat stderr.txt)"

# Each failure: its status, one line on stderr, nothing on stdout, no output file.
expect_failure() {
  local status=$1 message=$2
  shift 2
  "$program" "$@" </dev/null >stdout.txt 2>stderr.txt
  local got=$?
  [ "$got" = "$status" ] || fail "$*: status $got, not $status"
  [ "$(cat stderr.txt)" = "kaldorix export: $message" ] || fail "$*: stderr '$(cat stderr.txt)'"
  [ -s stdout.txt ] && fail "$*: wrote to stdout"
  [ -e OUT.TXT ] && fail "$*: left OUT.TXT"
  return 0
}
expect_failure 1 "--method takes 1 to 5, not 6" export B1.DAT --method 6 --output OUT.TXT
expect_failure 1 "--method is missing" export B1.DAT --output OUT.TXT
expect_failure 2 "NONE.DAT: no such file or folder" export NONE.DAT --method 1 --output OUT.TXT
printf '7\r\n' >BAD.DAT
expect_failure 2 "BAD.DAT: data file structure number is not 1 or 2" \
  export BAD.DAT --method 1 --output OUT.TXT
expect_failure 1 "b1.dat: refused: the data file itself" \
  export B1.DAT --method 1 --output b1.dat
cmp -s B1.DAT "$examples/KALDB.DAT" || fail "the data file was changed"
mkdir locked && chmod 500 locked
if [ "$(id -u)" != 0 ]; then
  expect_failure 2 "locked/OUT.TXT: access refused" export B1.DAT --method 1 --output locked/OUT.TXT
fi
echo "batch export: ok"
