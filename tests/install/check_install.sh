#!/bin/sh
# SPDX-License-Identifier: MIT
# cmake --install into a temporary prefix: the program runs from there, its manual page
# renders without warnings, names every command and has the usage's synopsis, the examples
# are in place, and Debian's python3 imports the module from where it was put.
set -u
build=$1
source=$2
python_module=${3:-OFF}  # ON when the build has the Python module
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/bin/kaldorix" ] || fail "no program in bin/"
# --version: the project's version, and the revision of the source tree it was built from.
version=$(sed -n 's/^project(kaldorix VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
expected="kaldorix $version"
if revision=$(git -C "$source" rev-parse --short=12 HEAD 2>/dev/null); then
  expected="$expected (git $revision"
fi
grep -q "^version: $version\$" "$source/CITATION.cff" || fail "CITATION.cff does not give version $version"
grep -q "^\\.TH KALDORIX 1 .*\"kaldorix $version\"" "$source/doc/kaldorix.1.in" ||
  fail "the manual page does not give version $version"
case "$("$prefix/bin/kaldorix" --version)" in
  "$expected"*) ;;
  *) fail "--version says '$("$prefix/bin/kaldorix" --version)', not '$expected...'" ;;
esac
page=$prefix/share/man/man1/kaldorix.1.gz
[ -f "$page" ] || fail "no manual page in share/man/man1"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for word in SYNOPSIS COMMANDS "EXIT STATUS" FILES EXAMPLES "SEE ALSO" COPYRIGHT --printer --graphics --method \
  --format --output --from --create --diagram --sample "kaldorix export" "kaldorix names" \
  "kaldorix import" "kaldorix plot" "kaldorix table" "kaldorix figure" "$prefix/share/doc/kaldorix/examples/"; do
  echo "$text" | grep -qF -- "$word" || fail "the manual page does not name $word"
done
# FILES names every kind of job file, ENVIRONMENT what reaches lp and the temporary copy, and
# the README says the same.
echo "$text" | grep -qF "PRN00001.TXT, PRN00002.PS, PRN00003.PNG, ..." ||
  fail "the manual page's FILES does not list the job files as PRN00001.TXT, PRN00002.PS, ..."
environment=$(echo "$text" | sed -n '/^ENVIRONMENT/,/^[A-Z]/p')
readme_text=$(tr -s '[:space:]' ' ' <"$source/README.md")
for word in CUPS_SERVER TMPDIR; do
  echo "$environment" | grep -qF -- "$word" || fail "the manual page's ENVIRONMENT lacks $word"
  case "$readme_text" in *"$word"*) ;; *) fail "the README does not name $word" ;; esac
done
# The synopsis is one text, spaced alike, in --help, in the README's Options and on the page.
synopsis() { sed 's/^usage: //' | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
usage=$("$prefix/bin/kaldorix" --help | sed '/^$/q' | synopsis)
for command in export plot figure table names import; do
  own=$("$prefix/bin/kaldorix" "$command" --help | sed '/^$/q' | synopsis)
  case "$usage" in *"$own"*) ;; *) fail "$command --help differs from --help: '$own'" ;; esac
done
readme=$(awk '/^## Options/ { options = 1 } options && /^```/ { if (block) exit; block = 1; next }
  block' "$source/README.md" | synopsis)
[ "$readme" = "$usage" ] || fail "README's Options differ from --help: '$readme' / '$usage'"
manual=$(MANWIDTH=200 man -l "$page" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' |
  sed '1d;$d' | synopsis)
[ "$manual" = "$usage" ] || fail "the page's SYNOPSIS differs from --help: '$manual' / '$usage'"
"$prefix/bin/kaldorix" --completion=bash >"$prefix/completion.bash"
cmp -s "$prefix/share/bash-completion/completions/kaldorix" "$prefix/completion.bash" ||
  fail "the bash completion is not installed"
for file in README.md CHANGELOG.md; do
  cmp -s "$prefix/share/doc/kaldorix/$file" "$source/$file" || fail "$file is not installed"
done
[ "$(gzip -dc "$prefix/share/doc/kaldorix/changelog.gz" | head -1)" = \
  "kaldorix ($("$prefix/bin/kaldorix" --version | sed 's/^kaldorix //; s/ .*//')) unstable; urgency=medium" ] ||
  fail "changelog.gz does not begin with this version's entry"
# The installed program finds its figure module.
"$prefix/bin/kaldorix" figure "$source/examples/KALDA.DAT" --diagram 1 --method 1 \
  --output "$prefix/group.pdf" 2>/dev/null || fail "the installed program draws no figure"
[ "$(head -c 5 "$prefix/group.pdf")" = "%PDF-" ] || fail "the installed figure is no PDF"
for file in KALDA.DAT KALDB.DAT SOURCES.md; do
  cmp -s "$prefix/share/doc/kaldorix/examples/$file" "$source/examples/$file" ||
    fail "examples/$file is not installed"
done
module=$(find "$prefix/lib" -path '*/dist-packages/kaldorix/__init__.py' 2>/dev/null | head -n 1)
if [ "$python_module" = ON ]; then
  [ -n "$module" ] || fail "the Python module is not installed"
  packages=$(dirname "$(dirname "$module")")
  names=$(cd / && PYTHONPATH="$packages" /usr/bin/python3 -c "import kaldorix
print(len(kaldorix.names('$source/examples/KALDA.DAT')))") || fail "the installed module does not run"
  [ "$names" -gt 0 ] || fail "the installed module names no sample"
fi
echo "install: ok"
