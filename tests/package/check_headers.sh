#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks every installed header:
#  - it compiles on its own (nothing but the header included), with and without Qt's keywords;
#  - every Qt class it forward-declares is declared between QT_BEGIN_NAMESPACE and
#    QT_END_NAMESPACE, so the header also builds against a Qt configured in a namespace.
#   check_headers.sh BUILD_DIR [CXX]
set -eu

if [ "${1:-}" = "--compile" ]; then
    # One header: check_headers.sh --compile CXX HEADERS_DIR SCRATCH HEADER [FLAGS...]
    cxx=$2 headers=$3 scratch=$4 h=$5
    shift 5
    name=$(basename "$h")
    src="$scratch/$name$*.cpp"
    printf '#include <%s>\n' "$name" >"$src"
    # shellcheck disable=SC2046
    if ! "$cxx" -std=c++17 -fPIC -fsyntax-only -Wall -Wextra -Werror \
        $(pkg-config --cflags Qt6Widgets) -I"$headers" "$@" "$src" >"$src.log" 2>&1; then
        echo "$name does not compile on its own ($*):" >&2
        head -20 "$src.log" >&2
        exit 1
    fi
    exit 0
fi

build=$1
cxx=${2:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
headers="$prefix/include/ZPanelKit6"
status=0

# Forward declarations of Qt classes outside the namespace macros.
for h in "$headers"/*.h; do
    awk -v file="$(basename "$h")" '
        /^[[:space:]]*QT_BEGIN_NAMESPACE/ { inside = 1; next }
        /^[[:space:]]*QT_END_NAMESPACE/ { inside = 0; next }
        /^[[:space:]]*(template[[:space:]]*<[^>]*>[[:space:]]*)?(class|struct)[[:space:]]+Q[A-Za-z0-9_]*[[:space:]]*;/ {
            if (!inside) { printf "%s:%d: Qt class declared outside QT_BEGIN_NAMESPACE: %s\n", file, NR, $0; bad = 1 }
        }
        END { exit bad }' "$h" || status=1
done

# Each header alone, as an application includes it, with and without Qt's keywords, one
# compiler per core.
jobs=$(nproc 2>/dev/null || echo 2)
for h in "$headers"/*.h; do
    printf '%s\n%s -DQT_NO_KEYWORDS\n' "$h" "$h"
done | xargs -P "$jobs" -L 1 sh "$0" --compile "$cxx" "$headers" "$scratch" || status=1

count=$(ls "$headers"/*.h | wc -l)
[ "$status" -eq 0 ] && echo "$count installed headers compile on their own"
exit "$status"
