#!/bin/sh
# Sets up, builds and starts KALDORIX; arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
echo "building KALDORIX in build/ ..." >&2
scripts/build.sh build >/dev/null
exec build/kaldorix "$@"
