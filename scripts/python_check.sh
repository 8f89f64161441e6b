#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Python module as a user would, with pip into a fresh venv on Debian's packages
# (build/venv), and runs its tests with pytest against the program given as $1.
set -eu
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/kaldorix}")
rm -rf build/venv python/build python/kaldorix.egg-info
/usr/bin/python3 -m venv --system-site-packages build/venv
build/venv/bin/pip install --quiet --no-build-isolation ./python
# From another folder, so that the installed module is the one imported.
cd build && KALDORIX_PROGRAM="$program" venv/bin/python -m pytest -q ../python/tests
