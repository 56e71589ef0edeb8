#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of
# it with the project's .clang-format; `clang-format -i FILE` mends it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 -r clang-format --dry-run -Werror
else
    find src tests tools fuzz bench \( -name '*.cpp' -o -name '*.hpp' \) -print0 |
        xargs -0 -r clang-format --dry-run -Werror
fi
echo "All C++ files are formatted."
