#!/usr/bin/env bash
# Renders the README's screenshots from the program itself: each is the screen
# of the headless backend after a key script, written as SVG into
# doc/screenshots/. With --check it renders them aside and fails when one
# differs from the committed image (the tests run it so).
#
#   scripts/screenshots.sh [--check]
#   VORTAN_SCREENSHOT_TOOL=path/to/vortan-screenshot   use a built tool instead of building
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=false
[ "${1:-}" = "--check" ] && check=true

tool=${VORTAN_SCREENSHOT_TOOL:-}
if [ -z "$tool" ]; then
    "$top/scripts/setup.sh" build >&2
    build="$top/build/release"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTAN_TESTS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target vortan-screenshot >/dev/null
    tool="$build/tools/screenshot/vortan-screenshot"
fi
tool=$(realpath "$tool") # each shot runs in a directory of its own

committed="$top/doc/screenshots"
work=$(mktemp -d /tmp/vortan-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
if $check; then out="$work/rendered"; else out="$committed"; fi
mkdir -p "$out"
stale=0

# name, key script. Every shot starts the program afresh in an empty home,
# so the images do not depend on the machine; the clock is the backend's own.
shot() {
    local home="$work/$1"
    mkdir -p "$home"
    (cd "$home" && env -u VORTAN_DRIVE_A -u VORTAN_DRIVE_C HOME="$home" \
        XDG_DATA_HOME="$home/data" "$tool" "$2" "$out/$1.svg")
    if $check; then
        if ! cmp -s "$out/$1.svg" "$committed/$1.svg"; then
            echo "doc/screenshots/$1.svg is not what the program shows now: run scripts/screenshots.sh" >&2
            stale=1
        fi
    else
        echo "doc/screenshots/$1.svg"
    fi
}

# Leave the title, type three channels, back to channel 1.
typed='Enter 1 4 6 . 5 2 Enter Left Down 1 4 7 . 3 Enter Left Down 1 4 5 . 5 Enter Left Up Up'
shot main-screen "$typed"
shot channel-form "$typed F10"
shot menu-bar "$typed Alt Right Right"
shot help-viewer "$typed F1"
exit $stale
