#!/bin/sh
# Builds the fuzz targets (clang, ASan, UBSan) and runs each for the given
# number of seconds (default 60) from the corpus in fuzz/corpus. Fails on any
# crash, leak or undefined behaviour. New inputs go to a scratch folder, so
# the committed corpus stays as it is. Targets run side by side, one per core
# (KARTEKO_FUZZ_JOBS sets another number): each still gets its full time on
# a core of its own.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${KARTEKO_FUZZ_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target in the background; its status lands in $scratch/<name>.status.
start() {
    name=$1
    target=$2
    corpus=$3
    mkdir -p "$scratch/$name"
    (
        status=0
        "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$scratch/$name" "$corpus" \
            2>"$scratch/$name.log" || status=$?
        echo "$status" >"$scratch/$name.status"
    ) &
}

# Waits for the running targets and reports each; fails on the first that did.
finish() {
    wait
    for name in $running; do
        echo "== $name ($seconds s)"
        if [ "$(cat "$scratch/$name.status")" -ne 0 ]; then
            tail -n 60 "$scratch/$name.log"
            exit 1
        fi
        grep -E 'stat::number_of_executed_units|Done' "$scratch/$name.log" | tail -n 2
    done
    running=""
    count=0
}

running=""
count=0
for target in build/fuzz/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=fuzz/corpus/${name#fuzz_}
    [ -d "$corpus" ] || { echo "fuzz: $corpus is missing: every target needs a starting corpus" >&2; exit 1; }
    start "$name" "$target" "$corpus"
    running="$running $name"
    count=$((count + 1))
    if [ "$count" -ge "$jobs" ]; then finish; fi
done
finish
