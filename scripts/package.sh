#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package into build-deb/ (the program alone, without the Python module,
# optimised as the Release build is, linked to the system's shared libraries, with Debian's
# hardening flags) and prints its path.
#   scripts/package.sh          build it
#   scripts/package.sh --check  build it, hold it to lintian (no error, no warning), install
#                               it with apt-get, run the installed program, remove it again
set -eu
cd "$(dirname "$0")/.."
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now"
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DKALDORIX_TESTS=OFF \
  -DKALDORIX_STATIC_DEPS=OFF -DKALDORIX_PYTHON=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-deb -j "$(nproc)" >/dev/null
rm -f build-deb/kaldorix_*.deb
(cd build-deb && cpack >/dev/null 2>&1) || { echo "package: cpack failed" >&2; exit 1; }
deb=$(ls "$PWD"/build-deb/kaldorix_*.deb)
[ "${1:-}" = --check ] || { echo "$deb"; exit 0; }

fail() {
  echo "package: FAIL: $*" >&2
  exit 1
}
tags=$(lintian --fail-on none "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)
[ -z "$tags" ] || fail "lintian reports:
$tags"
# A package of this name that is installed already (a run that stopped half-way) goes first.
dpkg-query -W -f='${Status}' kaldorix 2>/dev/null | grep -q 'ok installed' &&
  apt-get remove -y -qq kaldorix >/dev/null
trap 'apt-get remove -y -qq kaldorix >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >/dev/null 2>&1 || fail "apt-get install $deb failed"
/usr/bin/kaldorix --version | grep -q '^kaldorix ' || fail "the installed program does not run"
names=$(/usr/bin/kaldorix names /usr/share/doc/kaldorix/examples/KALDA.DAT) ||
  fail "kaldorix names on the installed example failed"
[ "$(echo "$names" | wc -l)" -gt 1 ] || fail "kaldorix names gave no records"
[ "$(man -w kaldorix)" = /usr/share/man/man1/kaldorix.1.gz ] || fail "man -w kaldorix"
[ -s /usr/share/bash-completion/completions/kaldorix ] || fail "no bash completion installed"
apt-get remove -y -qq kaldorix >/dev/null || fail "apt-get remove kaldorix failed"
trap - EXIT
[ ! -e /usr/bin/kaldorix ] || fail "the program is still installed after removal"
echo "package: ok ($(basename "$deb"))"
