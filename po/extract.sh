#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Extracts every translatable text of the library and its companions into po/zpanelkit6.pot;
# with --gallery, the gallery's own texts (domain "zpanelkit-gallery", its helpers i18n, i18nc
# and i18np of examples/gallery/galleryi18n.h) into examples/gallery/po/zpanelkit-gallery.pot.
# Usage: po/extract.sh [--gallery] [output.pot]   (from anywhere; needs xgettext from GNU gettext)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ "${1:-}" = "--gallery" ]; then
    shift
    domain=zpanelkit-gallery
    sources="examples/gallery"
    out=${1:-$root/examples/gallery/po/zpanelkit-gallery.pot}
    set -- --keyword=i18n:1 --keyword=i18nc:1c,2 --keyword=i18np:1,2 \
        --keyword=ZI18N_NOOP:1 --keyword=ZI18NC_NOOP:1c,2
else
    domain=zpanelkit6
    sources="src libs"
    out=${1:-$root/po/zpanelkit6.pot}
    set -- --keyword=zi18nd:2 --keyword=zi18ndc:2c,3 \
        --keyword=zi18ndp:2,3 --keyword=zi18ndcp:2c,3,4 \
        --keyword=ZI18N_NOOP:1 --keyword=ZI18NC_NOOP:1c,2 \
        --keyword=tr:1 --keyword=trc:1c,2
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# shellcheck disable=SC2086 # the source folders are words of their own
find $sources -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$list"
xgettext --from-code=UTF-8 -C --no-location --sort-output \
    --package-name="$domain" --msgid-bugs-address=none \
    --keyword= "$@" \
    --force-po \
    -f "$list" -o "$out"
echo "wrote $out"
