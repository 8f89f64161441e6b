#!/bin/bash
# SPDX-License-Identifier: MIT
# The formula tables printed through a real CUPS spooler: a private cupsd of this script's own
# (configuration, socket, spool and logs in the work folder, never the system's) with a
# cups-pdf queue. Entry 6 and entry 7 make PDFs of one page per table; E after a diagram
# makes a page of black dots on white paper, the screen picture in its proportions; a queue
# that refuses shows the printer-error trap, A hands over nothing, R after the queue accepts
# again prints the job, and the program's end says on standard error why printing failed.
# Skipped (status 77) where cupsd cannot run.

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
command -v convert >/dev/null || fail "ImageMagick (convert) is missing: scripts/setup.sh installs it"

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
  run "clear; cd $work && CUPS_SERVER=$CUPS_SERVER $program --printer=$1 2>stderr.txt; echo status=\$?"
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

# E after the group diagram of entry 4: the screen dump as a page.
choose 4
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for 'E\.\.\.EPSON PRINTER L\.\.\.POSTSCRIPT LASER PRINTER' "the printer choice"
t send-keys e
wait_for 'PRESS RETURN AND SHIFT-PRTSC'
t send-keys Enter
# The job goes when the prompt is blanked, some time after the key.
three_pdfs() { [ "$(ls "$cups/pdf" | grep -c '\.pdf$')" = 3 ]; }
until_true three_pdfs || fail "the screen dump made no PDF: $(grep '^E' "$cups/log/error_log")"
[ "$(pdf_count)" = 3 ] || fail "the screen dump made more than one PDF"
t send-keys Escape
wait_for_menu
home 4
end_program
[ -s "$work/stderr.txt" ] && fail "printing that worked wrote to stderr: $(cat "$work/stderr.txt")"

# The page holds the screen picture itself, 640 x 200 pixels each 2.4 times as tall as it is
# wide (pdfimages rounds the pixels per inch) across the printable width; rendered, the paper
# stays white but for the picture's lit pixels, which are black.
dump=$(newest_pdf)
[ "$(pdfinfo "$dump" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the screen dump is not one page"
read -r width height xppi yppi < <(pdfimages -list "$dump" |
  awk 'NR == 3 { print $4, $5, $13, $14 }')
[ "$width x $height" = "640 x 200" ] || fail "the screen dump's image is $width x $height"
awk -v x="$xppi" -v y="$yppi" 'BEGIN { exit !(x / y > 2.3 && x / y < 2.5 && 640 / x > 7) }' ||
  fail "the screen dump's pixels are $xppi x $yppi per inch, not 2.4 : 1 across the page"
(cd "$work" && pdfimages -png "$dump" dump) || fail "pdfimages"
"$program" plot "$work/KALDA.DAT" --diagram 1 --sample CUMM-01 >"$work/plot.png" </dev/null ||
  fail "kaldorix plot"
# The plot with row 23 (pixels 176..183) blanked from column 17 (x 128), as E prints it.
convert "$work/plot.png" -fill black -draw "rectangle 128,176 495,183" -colorspace gray \
  -depth 8 gray:"$work/expected.raw"
convert "$work/dump-000.png" -colorspace gray -depth 8 gray:"$work/page-image.raw"
convert "$work/dump-000.png" -negate -colorspace gray -depth 8 gray:"$work/page-negated.raw"
# pdfimages writes a mask with either polarity: the picture is one of the two.
cmp -s "$work/expected.raw" "$work/page-image.raw" ||
  cmp -s "$work/expected.raw" "$work/page-negated.raw" ||
  fail "the screen dump's image is not the screen picture"
pdftoppm -gray -r 30 "$dump" "$work/render" || fail "pdftoppm"
dark=$(convert "$work"/render-*.pgm -threshold 50% -format '%[fx:1-mean]' info:)
awk -v d="$dark" 'BEGIN { exit !(d > 0.002 && d < 0.15) }' ||
  fail "the rendered screen dump is $dark dark (lit pixels black on white paper expected)"

# A queue that refuses: the trap at the hand-over; A gives nothing, R after it accepts prints.
start_program lp:REFUSE
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box"
t send-keys a
wait_for_menu
[ "$(pdf_count)" = 3 ] || fail "an abandoned job was printed"
home 6
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter cumm-01
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box"
cupsaccept REFUSE || fail "cupsaccept"
t send-keys r
wait_for_menu
[ "$(pdf_count)" = 4 ] || fail "the retried job was not printed"
expect_pages "retried entry 6" 1
home 6
end_program
grep -q '^kaldorix: printing to lp:REFUSE failed: lp: .*not accepting jobs' "$work/stderr.txt" ||
  fail "the end of the program does not say why printing failed: $(cat "$work/stderr.txt")"
[ "$(wc -l <"$work/stderr.txt")" = 1 ] || fail "more than one line on stderr: $(cat "$work/stderr.txt")"
echo "printer cups: ok"
