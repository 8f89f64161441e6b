#!/bin/bash
# SPDX-License-Identifier: MIT
# kaldorix names and import as scripts use them: files, pipes and standard input give the same
# records, a table moves into a data file that names reads back alike, and a long run shows its
# progress line on a terminal and nothing on stderr otherwise.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
analyses=$(cd "$(dirname "$0")/../data/analyses" && pwd)
cd "$work" || exit 1

# Records without the source column, which names the input as given.
results() { cut -f2- "$@"; }

"$program" names "$examples/KALDA.DAT" "$examples/KALDB.DAT" >files.tsv 2>err.txt ||
  fail "names of the examples: $?"
[ -s err.txt ] && fail "names of data files wrote to stderr: $(cat err.txt)"
[ "$(wc -l <files.tsv)" = $((1 + 5 * ($(grep -c '^"' "$examples/KALDA.DAT") / 14 + \
  $(grep -c '^"' "$examples/KALDB.DAT") / 15))) ] || fail "not five records a sample"
"$program" names - <"$examples/KALDA.DAT" >stdin.tsv || fail "a data file on stdin: $?"
cmp -s <(results stdin.tsv) <(results files.tsv | head -n "$(wc -l <stdin.tsv)") ||
  fail "a data file on standard input reads otherwise"
"$program" export - --method 2 <"$examples/KALDB.DAT" >export_stdin.txt || fail "export from stdin"
"$program" export "$examples/KALDB.DAT" --method 2 | cmp -s - export_stdin.txt ||
  fail "export from standard input differs"

# The real analyses through a pipe (the Fe2O3 column is looked at ahead and read again) and
# with CRLF line ends.
"$program" names "$analyses/analyses.csv" >table.tsv 2>/dev/null || fail "names of the table"
cat "$analyses/analyses.csv" | "$program" names - --output piped.tsv 2>/dev/null ||
  fail "names of a pipe: $?"
cmp -s <(results table.tsv) <(results piped.tsv) || fail "the piped table reads otherwise"
# The copy of a piped table goes to TMPDIR; where it finds no room, the message says so.
mkdir tmp
cat "$analyses/analyses.csv" | TMPDIR="$work/tmp" "$program" names - 2>/dev/null |
  results | cmp -s - <(results table.tsv) || fail "a pipe with TMPDIR reads otherwise"
cat "$analyses/analyses.csv" | TMPDIR="$work/none" "$program" names - >/dev/null 2>err.txt
[ $? = 2 ] || fail "no TMPDIR folder did not fail"
grep -q "^kaldorix names: standard input: no room in TMPDIR ($work/none) to copy the piped table" err.txt ||
  fail "the TMPDIR message: $(cat err.txt)"
(trap "" XFSZ; ulimit -f 1; cat "$analyses/analyses.csv" |
  TMPDIR="$work/tmp" "$program" names - >/dev/null 2>err.txt; echo "status=$?" >>err.txt)
grep -q "no room in TMPDIR ($work/tmp)" err.txt && grep -q "status=2" err.txt ||
  fail "a full TMPDIR: $(cat err.txt)"
sed 's/$/\r/' "$analyses/analyses.csv" >crlf.csv
"$program" names crlf.csv 2>/dev/null | results | cmp -s - <(results table.tsv) ||
  fail "CRLF line ends read otherwise"
"$program" names "$analyses/analyses.csv" --format=jsonl 2>/dev/null >table.jsonl
[ "$(wc -l <table.jsonl)" = $((5 * 1715)) ] || fail "jsonl is not one line a record"

# A table into a new data file from standard input; names of the file and of the table agree.
# The ids name the samples (the sample column holds places, some of them twice).
sed '1s/,sample,/,place,/' "$analyses/analyses.csv" >ids.csv
head -301 ids.csv | tail -300 >rows.csv
{ head -1 ids.csv; cat rows.csv; } | "$program" import NEW.DAT --create B --from - 2>/dev/null ||
  fail "import from a pipe: $?"
"$program" names NEW.DAT | cut -f2- >new.tsv
"$program" names ids.csv 2>/dev/null | head -$((1 + 5 * 300)) | cut -f2- | cmp -s - new.tsv ||
  fail "the imported samples give other results"
cp NEW.DAT OLD.DAT
"$program" import NEW.DAT --from ids.csv 2>err.txt
[ $? = 2 ] || fail "a pass of 300 did not fail"
grep -q "300 samples and 1415 new ones pass 300: 0 of them fit; nothing written" err.txt ||
  fail "the 300 message: $(cat err.txt)"
cmp -s NEW.DAT OLD.DAT || fail "a refused import changed the data file"

# The progress line: the run outlasts a second because its input waits in the middle.
{ head -1 "$analyses/analyses.csv"; for _ in 1 2 3; do tail -n +2 "$analyses/analyses.csv"; done; } \
  >more.csv
start_pane 120 10
run "(cat more.csv; sleep 1.5; cat rows.csv; sleep 4) | $program names - >/dev/null 2>/dev/null; echo quiet=\$?"
wait_for "quiet=0" "the run without a terminal"
screen | grep -q "samples" && fail "a progress line without a terminal"
run "(cat more.csv; sleep 1.5; cat rows.csv; sleep 4) | $program names - 2>&1 >/dev/null | cat; echo piped=\$?"
run "(cat more.csv; sleep 1.5; cat rows.csv; sleep 4) | $program names - >/dev/null; echo shown=\$?"
wait_for "^[0-9]+ samples, [0-9]+ a second" "the progress line"
wait_for "shown=0" "the end of the run"
screen | grep -qE "^[0-9]+ samples" && fail "the progress line stays after the run"
# --uncertainty: a run of some seconds on a file shows samples, rate and time left on the
# terminal, and writes the bytes it writes when stderr is no terminal, on any number of threads.
"$program" names "$analyses/analyses.csv" --uncertainty --draws 3000 --output quiet.tsv \
  2>err.txt || fail "names --uncertainty: $?"
[ -s err.txt ] && [ "$(grep -vc 'columns ignored' err.txt)" != 0 ] &&
  fail "names --uncertainty wrote to stderr: $(cat err.txt)"
run "$program names $analyses/analyses.csv --uncertainty --draws 3000 --threads 2 --output shown.tsv; echo drawn=\$?"
wait_for "^[0-9]+ samples, [0-9]+ a second, [0-9]+ s left" "the progress line of the draws"
wait_for "drawn=0" "the end of the draws"
cmp -s quiet.tsv shown.tsv || fail "the draws differ with a terminal or another number of threads"
echo "batch names: ok"
