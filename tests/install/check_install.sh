#!/bin/sh
# cmake --install into a temporary prefix: the program runs from there, its manual page
# renders without warnings and names every command, and the examples are in place.
set -u
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/bin/kaldorix" ] || fail "no program in bin/"
"$prefix/bin/kaldorix" --version | grep -q '^kaldorix ' || fail "the installed program does not run"
page=$prefix/share/man/man1/kaldorix.1
[ -f "$page" ] || fail "no manual page in share/man/man1"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for word in SYNOPSIS COMMANDS "EXIT STATUS" FILES EXAMPLES --printer --graphics --method \
  --format --output --from --create --diagram --sample "kaldorix export" "kaldorix names" \
  "kaldorix import" "kaldorix plot" "kaldorix table" "$prefix/share/doc/kaldorix/examples/"; do
  echo "$text" | grep -qF -- "$word" || fail "the manual page does not name $word"
done
for file in KALDA.DAT KALDB.DAT SOURCES.md; do
  cmp -s "$prefix/share/doc/kaldorix/examples/$file" "$source/examples/$file" ||
    fail "examples/$file is not installed"
done
echo "install: ok"
