#!/usr/bin/env bash
# Checks the formatting of every C++ file, then builds and runs every test: a
# normal build, an AddressSanitizer + UndefinedBehaviorSanitizer build, a short
# run of every fuzz target, and the Debian package checked by lintian, with
# warnings as errors in all of them.
# VORTAN_TEST_BUILDS selects a subset, e.g. VORTAN_TEST_BUILDS="normal".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
builds=${VORTAN_TEST_BUILDS:-normal sanitize fuzz package}
sets=(test)
case " $builds " in *" package "*) sets+=(package) ;; esac
"$top/scripts/setup.sh" "${sets[@]}"
jobs=$(nproc)

echo "=== format ==="
"$top/scripts/check_format.sh"

run_suite() {   # name, cmake options...
    local dir="$top/build/$1"; shift
    cmake -S "$top" -B "$dir" -DVORTAN_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900
}

for b in $builds; do
    echo "=== $b build ==="
    case "$b" in
        normal)   run_suite test-normal -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
        sanitize) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                  run_suite test-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORTAN_SANITIZE=ON ;;
        fuzz)     CXX=clang++ run_suite test-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTAN_FUZZ=ON -DVORTAN_TESTS=OFF ;;
        package)  "$top/scripts/package.sh" "$top/build/test-package" -DVORTAN_WERROR=ON ;;
        *) echo "unknown build: $b" >&2; exit 2 ;;
    esac
done
echo "All test builds passed."
