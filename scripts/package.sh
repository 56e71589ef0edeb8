#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian finds no error or warning,
# and no packaged file names this machine's source or build folder. Prints the
# package's path (build/package/vortan_<version>_<arch>.deb by default).
#
#   scripts/package.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build/package}
[ $# -gt 0 ] && shift
"$top/scripts/setup.sh" package >&2
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVORTAN_TESTS=OFF "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" >&2
dir=$(cd "$dir" && pwd)
rm -f "$dir"/vortan_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/vortan_*.deb)

lintian --fail-on error,warning "$deb" >&2

unpacked=$(mktemp -d /tmp/vortan-package-XXXXXX)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if grep -rlF -e "$top" -e "$dir" "$unpacked" >&2; then
    echo "these packaged files name the build machine's folders ($top, $dir)" >&2
    exit 1
fi
echo "$deb"
