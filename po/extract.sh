#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Extracts every translatable text of the library and its companions into po/zpanelkit6.pot.
# Usage: po/extract.sh [output.pot]   (from anywhere; needs xgettext from GNU gettext)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/zpanelkit6.pot}
cd "$root"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find src libs -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$list"
xgettext --from-code=UTF-8 -C --no-location --sort-output \
    --package-name=zpanelkit6 --msgid-bugs-address=none \
    --keyword= \
    --keyword=zi18nd:2 --keyword=zi18ndc:2c,3 \
    --keyword=zi18ndp:2,3 --keyword=zi18ndcp:2c,3,4 \
    --keyword=ZI18N_NOOP:1 --keyword=ZI18NC_NOOP:1c,2 \
    --keyword=tr:1 --keyword=trc:1c,2 \
    --force-po \
    -f "$list" -o "$out"
echo "wrote $out"
