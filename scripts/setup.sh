#!/usr/bin/env bash
# Installs the Debian packages a task needs, once; a machine that has them all
# is left alone.
#
#   scripts/setup.sh build     compiler and CMake: building and running the program
#   scripts/setup.sh test      the above, GoogleTest, libvterm, clang (fuzzing), clang-format
#   scripts/setup.sh package   the above build set, dpkg-dev (the .deb) and lintian
#   scripts/setup.sh screenshots  X without a screen, xterm, kitty, tmux, xdotool, ImageMagick,
#                              a font, faketime and the console fonts (the README's colour table)
#
# Several sets may be named; without an argument the build set is installed.
set -euo pipefail
build=(cmake g++ make)
test=(pkg-config libgtest-dev libgmock-dev libvterm-dev clang libclang-rt-14-dev clang-format)
package=(dpkg-dev lintian)
screenshots=(xvfb xterm kitty kitty-terminfo tmux xdotool imagemagick fonts-dejavu-core
    libgl1-mesa-dri faketime console-setup-linux)

packages=("${build[@]}")
for set in "${@:-build}"; do
    case "$set" in
        build) ;;
        test) packages+=("${test[@]}") ;;
        package) packages+=("${package[@]}") ;;
        screenshots) packages+=("${screenshots[@]}") ;;
        *) echo "unknown package set: $set (build, test, package or screenshots)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq || true
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
