#!/bin/sh
# Builds the fuzz targets (clang, ASan, UBSan) and runs each for the given
# number of seconds (default 60) from the corpus in fuzz/corpus. Fails on any
# crash, leak or undefined behaviour. New inputs go to a scratch folder, so
# the committed corpus stays as it is.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in build/fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=fuzz/corpus/${name#fuzz_}
  mkdir -p "$scratch/$name"
  [ -d "$corpus" ] || { echo "fuzz: $corpus is missing: every target needs a starting corpus" >&2; exit 1; }
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$scratch/$name" "$corpus" \
    2>"$scratch/$name.log" || { tail -n 60 "$scratch/$name.log"; exit 1; }
  grep -E 'stat::number_of_executed_units|Done' "$scratch/$name.log" | tail -n 2
done
