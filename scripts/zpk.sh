#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
# One entry point for working on ZPanelKit on a fresh Debian 12 machine.
#
#   scripts/zpk.sh gallery   install what is missing, build, run the gallery
#   scripts/zpk.sh test      install what is missing, build, run every test (normal build with
#                            gcc, a Doxygen warning on the API reference failing it too, its
#                            GUI tests again on xcb under Xvfb (with the accessibility test,
#                            which reads the gallery over a private AT-SPI bus) and once more on
#                            wayland under a headless Weston, then a second build with clang,
#                            AddressSanitizer and UndefinedBehaviorSanitizer; warnings are errors
#                            in both), then build a consumer project against the installed package
#   scripts/zpk.sh bench     install what is missing, build optimised, run the benchmarks
#   scripts/zpk.sh fuzz [S]  install what is missing, build the fuzz targets with clang and run
#                            each for S seconds (default 300) on a copy of its seed corpus
#   scripts/zpk.sh setup     only install what is missing
#
# Build folders: build/ (tests), build-asan/ (sanitizers), build-default/ (the package as
# installed), build-release/ (benchmarks).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

# libglib2.0-dev is for the benchmarks' GKeyFile peer only; uchardet (the command) likewise.
# weston and qt6-wayland serve the wayland pass; dbus-daemon, at-spi2-core and the Python
# AT-SPI bindings (the system python3's) the accessibility test, and xdotool gives its windows
# the keyboard focus (Xvfb has no window manager); x11-xkb-utils and xkb-data serve the
# keyboard-layout test, which presses real keys on xcb.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libgl-dev
          gettext fonts-dejavu-core fzf clang libclang-rt-14-dev util-linux
          libuchardet-dev uchardet libglib2.0-dev xvfb xauth qt6-qpa-plugins
          qt6-translations-l10n adwaita-icon-theme libqt6svg6 doxygen reuse
          weston qt6-wayland dbus-daemon dbus-bin at-spi2-core python3 python3-gi
          python3-pyatspi gir1.2-atspi-2.0 xdotool x11-xkb-utils xkb-data gir1.2-gtk-3.0)

setup() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "error: missing packages (${missing[*]}); run as root or install sudo" >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq || { echo "error: apt-get update failed" >&2; exit 1; }
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        || { echo "error: could not install ${missing[*]}" >&2; exit 1; }
}

configure() { # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
}

tests_passed=0
run_tests() { # dir
    (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 600) | tee "$1/ctest.log"
    local n
    n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$1/ctest.log" | tail -1)
    tests_passed=$((tests_passed + ${n:-0}))
}

# The GUI tests' second pass runs on a real X server of its own: Xvfb on the first free display
# number from 90 up, with a fresh authorisation cookie; stop_xvfb ends it by its pid.
xvfb_pid=
xvfb_dir=
start_xvfb() {
    xvfb_dir=$(mktemp -d)
    local auth="$xvfb_dir/Xauthority" n ready
    for n in $(seq 90 189); do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
            continue
        fi
        rm -f "$auth" "$xvfb_dir/ready"
        xauth -q -f "$auth" add ":$n" . "$(mcookie)"
        mkfifo "$xvfb_dir/ready"
        # Xvfb writes its display number to fd 3 once it accepts clients; it exits at once
        # when another server took the number meanwhile.
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -auth "$auth" -displayfd 3 \
            3>"$xvfb_dir/ready" >"$xvfb_dir/log" 2>&1 &
        xvfb_pid=$!
        ready=
        read -r -t 20 ready <"$xvfb_dir/ready" || true
        if [ "$ready" = "$n" ]; then
            export DISPLAY=":$n" XAUTHORITY="$auth"
            echo "Xvfb (pid $xvfb_pid) on display :$n"
            return 0
        fi
        stop_xvfb keep
    done
    echo "error: could not start Xvfb" >&2
    cat "$xvfb_dir/log" >&2 || true
    return 1
}
stop_xvfb() { # [keep]: keep the scratch folder
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
    if [ -z "${1:-}" ] && [ -n "$xvfb_dir" ]; then
        rm -rf "$xvfb_dir"
        xvfb_dir=
    fi
}

# The GUI tests (label "gui") once more, on the xcb platform under Xvfb, one after the other:
# the keyboard focus belongs to one window of the whole X server. The accessibility test (label
# "a11y") runs there too: it needs an X server, and starts and ends its own private session bus
# and AT-SPI bus.
run_xcb_tests() { # dir
    start_xvfb
    trap stop_xvfb EXIT
    (cd "$1" && ZPK_TEST_PLATFORM=xcb ctest -L 'gui|a11y' --output-on-failure -j 1 --timeout 600) \
        | tee "$1/ctest-xcb.log"
    stop_xvfb
    trap - EXIT
    unset DISPLAY XAUTHORITY
    local n
    n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$1/ctest-xcb.log" | tail -1)
    tests_passed=$((tests_passed + ${n:-0}))
}

# The GUI tests' third pass runs on the wayland platform under a headless Weston of its own: a
# fresh runtime folder holds its socket, which the tests reach by its full path (each test has a
# runtime folder of its own). The compositor has no seat: the test environment stands in for
# its window activation, and Qt's Wayland text input (which needs a seat) gives way to the
# compose input context. stop_weston ends it by its pid.
weston_pid=
weston_dir=
start_weston() {
    weston_dir=$(mktemp -d)
    chmod 700 "$weston_dir"
    local socket=zpk-wayland i
    XDG_RUNTIME_DIR="$weston_dir" weston --backend=headless-backend.so --socket="$socket" \
        --width=1280 --height=1024 --no-config --idle-time=0 --log="$weston_dir/log" \
        </dev/null >/dev/null 2>&1 &
    weston_pid=$!
    for i in $(seq 200); do
        if [ -S "$weston_dir/$socket" ] && grep -q "launching.*desktop-shell" "$weston_dir/log"; then
            export WAYLAND_DISPLAY="$weston_dir/$socket" QT_IM_MODULE=compose
            echo "weston (pid $weston_pid) on $WAYLAND_DISPLAY"
            return 0
        fi
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "error: could not start weston" >&2
    cat "$weston_dir/log" >&2 || true
    return 1
}
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=
    fi
    if [ -n "$weston_dir" ]; then
        rm -rf "$weston_dir"
        weston_dir=
    fi
}

# The GUI tests once more on wayland, several at a time: without a seat no window takes another
# one's focus.
run_wayland_tests() { # dir
    local display=${DISPLAY-} had_display=${DISPLAY+set}
    unset DISPLAY
    start_weston
    trap stop_weston EXIT
    (cd "$1" && ZPK_TEST_PLATFORM=wayland ctest -L gui --output-on-failure -j "$jobs" \
        --timeout 600) | tee "$1/ctest-wayland.log"
    stop_weston
    trap - EXIT
    unset WAYLAND_DISPLAY QT_IM_MODULE
    if [ -n "$had_display" ]; then
        export DISPLAY="$display"
    fi
    local n
    n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$1/ctest-wayland.log" \
        | tail -1)
    tests_passed=$((tests_passed + ${n:-0}))
}

# Runs every fuzz target for the given seconds on a scratch copy of its seed corpus and of its
# past crash inputs (fuzz/regressions/<name>/); a crash or a leak fails the run and leaves its
# input in build-fuzz/findings/. Leaks of the system libraries only are suppressed
# (scripts/lsan.supp).
run_fuzzers() { # dir, seconds
    local dir=$1 seconds=$2
    mkdir -p "$dir/findings"
    export ASAN_OPTIONS="detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
    local ran=0
    for f in "$dir"/fuzz_*; do
        [ -f "$f" ] && [ -x "$f" ] || continue
        ran=$((ran + 1))
        local name
        name=$(basename "$f")
        local corpus="$dir/corpus/${name#fuzz_}"
        rm -rf "$corpus"
        mkdir -p "$corpus"
        cp -r fuzz/corpus/"${name#fuzz_}"/. "$corpus"/ 2>/dev/null || true
        cp -r fuzz/regressions/"${name#fuzz_}"/. "$corpus"/ 2>/dev/null || true
        echo "== $name for ${seconds}s"
        "$f" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
            -artifact_prefix="$dir/findings/$name-" -print_final_stats=1 2>"$dir/$name.log" \
            || { tail -40 "$dir/$name.log"; echo "$name found a fault" >&2; return 1; }
        grep -E "^stat::number_of_executed_units" "$dir/$name.log" || true
    done
    if [ "$ran" -eq 0 ]; then
        echo "error: no fuzz target was built in $dir" >&2
        return 1
    fi
    echo "$ran fuzz targets ran ${seconds}s each without a fault"
}

# The package as it is installed: a default build (internal classes hidden, no tests) in
# build-default/, whose libraries export their public API alone and whose headers compile on
# their own; then an application builds against it.
consumer() {
    configure build-default -DCMAKE_BUILD_TYPE=Debug -DZPK_DEVELOPER_BUILD=ON \
        -DBUILD_TESTING=OFF -DZPK_BUILD_BENCHMARKS=OFF
    cmake --build build-default -j "$jobs"
    sh tests/package/check_symbols.sh build-default
    sh tests/package/check_headers.sh build-default
    # The package goes into a prefix of its own, not the one the build was configured for, the
    # way packagers and bundlers install it: everything below runs from there alone.
    local scratch prefix
    scratch=$(mktemp -d)
    prefix="$scratch/some/where"
    rm -rf build/consumer
    cmake --install build-default --prefix "$prefix" >/dev/null
    # No installed file refers to the build tree: neither text files nor the strings (8-bit or
    # UTF-16, as QStringLiteral stores them) of the programs and libraries that name its
    # catalogue and data folders.
    local refs f
    refs=$(grep -rIlF "$root/build-default" "$prefix" || true)
    while IFS= read -r f; do
        if (strings -a "$f"; strings -a -el "$f") | grep -qF -e "$root/build-default/locale" \
            -e "$root/build-default/share"; then
            refs="$refs $f"
        fi
    done < <(find "$prefix" -type f)
    if [ -n "$refs" ]; then
        echo "error: installed files refer to the build tree:" $refs >&2
        return 1
    fi
    cmake -S tests/consumer -B build/consumer -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
    cmake --build build/consumer
    # Like the tests, these runs get a scratch home of their own.
    local home
    home=$(mktemp -d)
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache"
    unset ZI18N_LOCALEDIRS
    QT_QPA_PLATFORM=offscreen build/consumer/zpanelkit-consumer
    # The German catalogue, a shipped colour scheme and the languages' entry files are found
    # in the prefix through the installed library itself (no data folder points there).
    QT_QPA_PLATFORM=offscreen LANGUAGE=de LC_ALL=C.UTF-8 XDG_DATA_DIRS="$home/no-data" \
        build/consumer/zpanelkit-consumer --installed-data "$prefix"
    # A tool of the store alone needs no QtGui, nor anything of a display or a desktop bus.
    build/consumer/zpanelkit-consumer-core
    if ldd build/consumer/zpanelkit-consumer-core \
        | grep -E 'lib(Qt6Gui|Qt6DBus|X11|xcb|EGL|GL|fontconfig|dbus-1)\.so'; then
        echo "error: a tool linking ZPanelKit6::Config alone loads the libraries above" >&2
        return 1
    fi
    # The same application through pkg-config.
    local pc
    pc=$(dirname "$(find "$prefix" -name zpanelkit6.pc | head -1)")
    g++ -std=c++17 -fPIC tests/consumer/main.cpp -o build/consumer/zpanelkit-consumer-pc \
        $(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs zpanelkit6) -Wl,-rpath,"$prefix/lib"
    QT_QPA_PLATFORM=offscreen build/consumer/zpanelkit-consumer-pc
    QT_QPA_PLATFORM=offscreen LANGUAGE=de LC_ALL=C.UTF-8 XDG_DATA_DIRS="$home/no-data" \
        build/consumer/zpanelkit-consumer-pc --installed-data "$prefix"
    # The installed gallery runs from the prefix.
    QT_QPA_PLATFORM=offscreen "$prefix/bin/zpanelkit-gallery" --screenshots build/consumer/shots \
        >build/consumer/gallery.log 2>&1 || { cat build/consumer/gallery.log; return 1; }
    echo "installed gallery: $(ls build/consumer/shots | wc -l) pictures"
    rm -rf "$home" "$scratch"
}

cmd=${1:-}
case "$cmd" in
setup)
    setup
    ;;
gallery)
    setup
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs" --target zpanelkit-gallery zpk_translations
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        export QT_QPA_PLATFORM=offscreen # no display: the gallery renders its windows to PNG
    fi
    shift
    exec build/examples/gallery/zpanelkit-gallery "$@"
    ;;
test)
    setup
    # The normal build also checks that the API reference builds without a warning.
    configure build -DCMAKE_BUILD_TYPE=Debug -DZPK_DEVELOPER_BUILD=ON -DZPK_CHECK_API_DOCS=ON \
        -DZPK_EXPORT_INTERNALS=ON
    cmake --build build -j "$jobs"
    run_tests build
    run_xcb_tests build
    run_wayland_tests build
    (consumer)
    # Second pass: sanitizers, built with clang (so both compilers build everything with
    # warnings as errors); any report aborts the test that made it, which fails the run.
    CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=Debug -DZPK_SANITIZE=ON \
        -DZPK_DEVELOPER_BUILD=ON -DZPK_EXPORT_INTERNALS=ON -DZPK_BUILD_BENCHMARKS=OFF
    cmake --build build-asan -j "$jobs"
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    run_tests build-asan
    # Third pass: every fuzz target briefly, its past crash inputs included.
    CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-fuzz -j "$jobs"
    run_fuzzers build-fuzz 20
    echo "tests: $tests_passed passed, 0 failed"
    ;;
bench)
    setup
    configure build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZPK_EXPORT_INTERNALS=ON
    cmake --build build-release -j "$jobs"
    export QT_QPA_PLATFORM=offscreen
    # Benchmarks write scratch configuration: give them a home of their own.
    home=$(mktemp -d)
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache"
    for b in build-release/bench/*/zpk-bench-*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        echo "== $(basename "$b")"
        "$b"
    done
    ;;
fuzz)
    setup
    seconds=${2:-300}
    CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-fuzz -j "$jobs"
    run_fuzzers build-fuzz "$seconds"
    ;;
*)
    sed -n '2,15p' "$0"
    exit 2
    ;;
esac
