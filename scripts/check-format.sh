#!/bin/sh
# Fails when a C or C++ source of the project is not formatted by the
# project's .clang-format. Format a file with: clang-format -i FILE
set -eu
cd "$(dirname "$0")/.."
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path 'fuzz/corpus/*' -print0 |
  xargs -0 clang-format --dry-run --Werror
