#!/bin/sh
# Checks that every translatable text of the sources has a translation in each language's
# catalogue (po/<lang>/*.po fragments). Usage: po/check.sh [lang...]  (default: every language)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
sh po/extract.sh "$work/ref.pot" >/dev/null
langs=${*:-$(cd po && for d in */; do [ -d "$d" ] && printf '%s ' "${d%/}"; done)}
status=0
for lang in $langs; do
    set -- po/"$lang"/*.po
    [ -e "$1" ] || continue
    msgcat --use-first --force-po -o "$work/$lang.po" "$@"
    if msgcmp "$work/$lang.po" "$work/ref.pot" 2>"$work/$lang.err"; then
        echo "$lang: complete"
    else
        echo "$lang: texts without translation:" >&2
        grep -v "^msgcmp:" "$work/$lang.err" | head -50 >&2 || true
        cat "$work/$lang.err" | tail -3 >&2
        status=1
    fi
done
exit $status
