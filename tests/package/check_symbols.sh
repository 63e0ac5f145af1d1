#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks that each installed library exports only
# its public API: every dynamic symbol of ours belongs to a class, namespace or function that an
# installed header declares. Template and inline code of Qt and the standard library that the
# compiler emits weakly is not ours and is skipped.
#   check_symbols.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

headers="$prefix/include/ZPanelKit6"
public="$prefix/public.txt"
{
    # Exported classes and namespaces of the installed headers.
    grep -ohE '\b(class|struct)[[:space:]]+[A-Z0-9_]+_EXPORT[[:space:]]+Z[A-Za-z0-9_]+' "$headers"/*.h |
        awk '{ print $NF }'
    grep -ohE '\bnamespace[[:space:]]+Z[A-Za-z0-9_]+' "$headers"/*.h | awk '{ print $NF }'
    # Exported free functions: the name before the parenthesis.
    grep -hE '^[[:space:]]*[A-Z0-9_]+_EXPORT[[:space:]][^;{]*\(' "$headers"/*.h |
        grep -vE '\b(class|struct)\b' | sed -E 's/\(.*//; s/.*[[:space:]*&]//'
} | sort -u >"$public"
if [ ! -s "$public" ]; then
    echo "no public names found in $headers" >&2
    exit 1
fi

status=0
found=0
for lib in "$prefix"/lib*/libZPanelKit6*.so.*.*.*; do
    [ -f "$lib" ] || continue
    found=$((found + 1))
    # "TYPE NAME" per symbol, the address cut off; thunk, typeinfo and vtable prefixes go too.
    nm -DC --defined-only "$lib" | cut -c18- |
        grep -vE '^[A-Za-z] (__bss_start|_edata|_end|_init|_fini)$' |
        sed -E 's/^([A-Za-z]) (non-virtual thunk to |virtual thunk to |typeinfo for |typeinfo name for |vtable for |VTT for |guard variable for )*/\1 /' \
        >"$prefix/ours.txt" || true
    while IFS= read -r line; do
        type=${line%% *}
        sym=${line#* }
        case "$sym" in
        Z* | z* | operator*) ;;
        __odr_asan[._]*) continue ;; # AddressSanitizer's one-definition markers (sanitizer builds)
        *)
            # Weak (W, V, w, v) and unique (u) symbols that are not ours are template and inline
            # code of Qt and the standard library (and the sanitizers' type data); a strong
            # symbol of any other name is a leak.
            case "$type" in
            W | V | w | v | u) continue ;;
            esac
            ;;
        esac
        case "$sym" in
        operator*)
            # An operator is ours when it takes one of the public types.
            ok=0
            for t in $(echo "$sym" | grep -oE '\bZ[A-Za-z0-9_]+' | sort -u); do
                grep -qx "$t" "$public" && ok=1
            done
            ;;
        *)
            name=$(echo "$sym" | grep -oE '^[A-Za-z_][A-Za-z0-9_]*' || true)
            ok=0
            [ -n "$name" ] && grep -qx "$name" "$public" && ok=1
            ;;
        esac
        if [ "$ok" -eq 0 ]; then
            echo "$(basename "$lib"): not public: $sym"
            status=1
        fi
    done <"$prefix/ours.txt"
done
if [ "$found" -eq 0 ]; then
    echo "no installed library found under $prefix" >&2
    exit 1
fi
[ "$status" -eq 0 ] && echo "$found libraries export only their public API"
exit "$status"
