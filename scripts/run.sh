#!/usr/bin/env bash
# Builds the program and runs it in this terminal; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" build >&2
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DVORTAN_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j"$(nproc)" --target vortan >/dev/null
exec "$top/build/release/vortan" "$@"
