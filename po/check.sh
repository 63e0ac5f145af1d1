#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Checks each language's catalogue (po/<lang>/*.po fragments): every translatable text of the
# sources has a translation; every fragment names the language and carries the same plural
# forms; accelerator markers are kept (one "&" where the source has one; Japanese in the form
# "(&X)"); a source text ending in "…" keeps the ellipsis character (never "...").
# With --gallery, the same for the gallery's own catalogue (examples/gallery/po/<lang>/*.po).
# Usage: po/check.sh [--gallery] [lang...]  (default: every language)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
catalogues=po
if [ "${1:-}" = "--gallery" ]; then
    shift
    catalogues=examples/gallery/po
    sh po/extract.sh --gallery "$work/ref.pot" >/dev/null
else
    sh po/extract.sh "$work/ref.pot" >/dev/null
fi
langs=${*:-$(cd "$catalogues" && for d in */; do [ -d "$d" ] && printf '%s ' "${d%/}"; done)}
status=0
header() { # file, field
    msgcat --no-wrap --force-po "$1" | sed -n "s/^\"$2: \(.*\)\\\\n\"$/\1/p" | head -1
}
for lang in $langs; do
    set -- "$catalogues/$lang"/*.po
    if [ ! -e "$1" ]; then
        echo "$lang: no catalogue fragments in $catalogues/$lang" >&2
        status=1
        continue
    fi
    ok=1
    plural=$(header "$1" Plural-Forms)
    for fragment in "$@"; do
        if [ "$(header "$fragment" Language)" != "$lang" ]; then
            echo "$lang: $fragment: header \"Language:\" is not $lang" >&2
            ok=0
        fi
        if [ -z "$plural" ] || [ "$(header "$fragment" Plural-Forms)" != "$plural" ]; then
            echo "$lang: $fragment: \"Plural-Forms:\" missing or unlike $1's" >&2
            ok=0
        fi
    done
    msgcat --use-first --force-po --no-wrap -o "$work/$lang.po" "$@"
    if ! msgcmp "$work/$lang.po" "$work/ref.pot" 2>"$work/$lang.err"; then
        echo "$lang: texts without translation:" >&2
        grep -v "^msgcmp:" "$work/$lang.err" | head -50 >&2 || true
        tail -3 "$work/$lang.err" >&2
        ok=0
    fi
    if ! msgfmt --check --check-accelerators='&' -o /dev/null "$work/$lang.po" 2>"$work/$lang.fmt"; then
        echo "$lang: catalogue errors:" >&2
        head -50 "$work/$lang.fmt" >&2
        ok=0
    fi
    if ! awk -v lang="$lang" '
        function text(line) { sub(/^[^"]*"/, "", line); sub(/"$/, "", line); return line }
        /^msgid "/ { id = text($0); next }
        /^msgid_plural "/ { next }
        /^msgstr(\[[0-9]+\])? "/ {
            str = text($0)
            if (id == "" || str == "") next
            if (index(str, "...") > 0) { print "\"" str "\": \"...\" in place of \"…\""; bad = 1 }
            if (id ~ /…$/ && index(str, "…") == 0) { print "\"" str "\": the ellipsis \"…\" is lost"; bad = 1 }
            marked = id; gsub(/&&/, "", marked)
            if (lang == "ja" && index(marked, "&") > 0 && str !~ /\(&[A-Z0-9]\)/) {
                print "\"" str "\": Japanese accelerators are written \"(&X)\""; bad = 1
            }
        }
        END { exit bad }' "$work/$lang.po" >"$work/$lang.style"; then
        echo "$lang: conventions not kept:" >&2
        head -50 "$work/$lang.style" >&2
        ok=0
    fi
    if [ "$ok" = 1 ]; then
        echo "$lang: complete"
    else
        status=1
    fi
done
exit $status
