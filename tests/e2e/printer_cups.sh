#!/bin/bash
# The formula tables printed through a real CUPS spooler: a private cupsd of this script's own
# (configuration, socket, spool and logs in the work folder, never the system's) with a
# cups-pdf queue. Entry 6 and entry 7 make PDFs of one page per table; a queue that refuses
# shows the printer-error trap, A hands over nothing, and R after the queue accepts again
# prints the job. Skipped (status 77) where cupsd cannot run.

. "$(dirname "$0")/lib.sh"

skip() {
  echo "printer cups: skipped: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "cupsd and the cups-pdf backend need root"
[ -x /usr/sbin/cupsd ] || skip "no cupsd (scripts/setup.sh installs cups)"
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "no cups-pdf backend"
command -v lp >/dev/null || skip "no lp"
command -v pdftotext >/dev/null || skip "no pdftotext and pdfinfo (scripts/setup.sh installs poppler-utils)"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cups=$work/cups
mkdir -p "$cups"/{etc,spool,cache,state,log,pdf,tmp}
chmod 1777 "$cups/tmp"
chmod 755 "$work" "$cups"  # the filters run as the lp user
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/cups.sock
LogLevel info
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
SystemGroup root
EOF
# The cups-pdf backend reads its configuration from this fixed place, named after the queue's
# device URI.
pdf_name=kaldorix-e2e-$$
pdf_conf=/etc/cups/cups-pdf-$pdf_name.conf
printf 'Out %s\nAnonDirName %s\n' "$cups/pdf" "$cups/pdf" >"$pdf_conf"
/usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" \
  >"$cups/log/stdout" 2>&1 &
cupsd_pid=$!
stop_cupsd() {
  kill "$cupsd_pid" 2>/dev/null
  wait "$cupsd_pid" 2>/dev/null
  rm -f "$pdf_conf"
  cleanup
}
trap stop_cupsd EXIT
export CUPS_SERVER=$cups/cups.sock
# lpstat -r succeeds either way; only its words tell.
cupsd_running() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
until_true cupsd_running || skip "the private cupsd did not start: $(cat "$cups/log/stdout")"
for queue in PDF REFUSE; do
  lpadmin -p "$queue" -E -v "cups-pdf:/$pdf_name" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    2>"$cups/log/lpadmin" || fail "lpadmin $queue: $(cat "$cups/log/lpadmin")"
done
cupsreject REFUSE || fail "cupsreject"

spooler_empty() { [ -z "$(lpstat -o 2>/dev/null)" ]; }
# Waits until the spooler has printed everything, then prints the number of PDFs.
pdf_count() {
  until_true spooler_empty || fail "a job stays in the spooler: $(grep '^E' "$cups/log/error_log")"
  ls "$cups/pdf" | grep -c '\.pdf$'
}
# The PDF of the spooler's last job ("KALDORIX-job_N.pdf").
newest_pdf() {
  local newest
  newest=$(ls "$cups/pdf" | sed -n 's/.*job_\([0-9]*\)\.pdf$/\1 &/p' | sort -n | tail -1)
  echo "$cups/pdf/${newest#* }"
}
# Fails unless the last job's PDF has the pages, each with the 36 lines of a table that are
# not empty (the PDF's font does not map back to text, but its lines do).
expect_pages() {
  local what=$1 pages=$2 pdf page got
  pdf=$(newest_pdf)
  got=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [ "$got" = "$pages" ] || fail "$what: $got pages, not $pages"
  for page in $(seq "$pages"); do
    got=$(pdftotext -layout -f "$page" -l "$page" "$pdf" - | grep -c '[^[:space:]]')
    [ "$got" = 36 ] || fail "$what: page $page has $got lines, not the 36 of a table"
  done
}

start_program() {
  run "clear; cd $work && CUPS_SERVER=$CUPS_SERVER $program --printer=$1; echo status=\$?"
  wait_for_title
  choose 1
  wait_for 'ENTER KALDORIX DATA FILENAME'
  enter kalda.dat
  wait_for 'CASES ║ 18 ' "the data file in the status line"
}
end_program() {
  t send-keys Up Enter
  wait_for '^status=0$' "the end of the program"
}

cp "$examples/KALDA.DAT" "$work/KALDA.DAT"
start_pane

# Entry 6, then entry 7 on the spooler's PDF queue.
start_program lp:PDF
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for_menu
[ "$(pdf_count)" = 1 ] || fail "entry 6 made no PDF: $(tail -5 "$cups/log/error_log")"
expect_pages "entry 6" 1
home 6
choose 7
wait_for_menu
[ "$(pdf_count)" = 2 ] || fail "entry 7 made no PDF"
expect_pages "entry 7" 18
home 7
end_program

# A queue that refuses: the trap at the hand-over; A gives nothing, R after it accepts prints.
start_program lp:REFUSE
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box"
t send-keys a
wait_for_menu
[ "$(pdf_count)" = 2 ] || fail "an abandoned job was printed"
home 6
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box"
cupsaccept REFUSE || fail "cupsaccept"
t send-keys r
wait_for_menu
[ "$(pdf_count)" = 3 ] || fail "the retried job was not printed"
expect_pages "retried entry 6" 1
home 6
end_program
echo "printer cups: ok"
