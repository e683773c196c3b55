#!/usr/bin/env bash
# Fails when any C++ source differs from what clang-format makes of it with the
# repository's .clang-format; prints the files and the differences.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
    echo "clang-format is not installed" >&2
    exit 1
fi

status=0
while IFS= read -r -d '' file; do
    if ! "$formatter" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" - ; then
        status=1
    fi
done < <(git ls-files -z '*.cpp' '*.hpp' '*.h' '*.cc')

if [ $status -ne 0 ]; then
    echo "Formatting differs from .clang-format: run clang-format -i on the files above." >&2
fi
exit $status
