#!/bin/sh
# Extracts every translatable text of the library and its companions into po/zpanelkit6.pot.
# Usage: po/extract.sh   (from anywhere; needs xgettext from GNU gettext)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
find src libs -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > po/.files
xgettext --from-code=UTF-8 -C --no-location --sort-output \
    --package-name=zpanelkit6 --msgid-bugs-address=none \
    --keyword= \
    --keyword=zi18nd:2 --keyword=zi18ndc:2c,3 \
    --keyword=zi18ndp:2,3 --keyword=zi18ndcp:2c,3,4 \
    --keyword=ZI18N_NOOP:1 --keyword=ZI18NC_NOOP:1c,2 \
    --keyword=ZPanelKitI18n::tr:1 --keyword=ZPanelKitI18n::trc:1c,2 \
    --keyword=zpkTr:1 --keyword=zpkTrc:1c,2 \
    -f po/.files -o po/zpanelkit6.pot
rm -f po/.files
echo "wrote po/zpanelkit6.pot"
