#!/usr/bin/env bash
# Whole-process start-up to the first frame, as a user waits for it: the
# program over no data and over full data (a 32767-entry built-in group and
# 9999 groups of 10), against a bare Qt window with a list and a menu. Each
# process is started, draws its first frame and quits; the wall time of the
# whole process is taken, and the median of RUNS runs printed, under the
# offscreen platform and, where Xvfb is installed, under Xvfb with openbox.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build/bench 7)
#
# The figures are medians of whole processes on a shared machine: run it when
# the machine is otherwise idle.
set -euo pipefail

build=${1:-build/bench}
runs=${2:-7}
program=$(realpath "$build/bench/karteko_startup")
bare=$(realpath "$build/bench/bare_window")
# The data writer may come from another build (to time an older program).
writer=$(realpath "${KARTEKO_DATA_WRITER:-$build/bench/karteko_bench}")

work=$(mktemp -d /tmp/karteko-startup.XXXXXX)
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/empty" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
echo "Writing the full data set..." >&2
"$writer" "--write-data=$work/full:32767:9999" 2>/dev/null
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"

# Milliseconds of one run of "$@" in folder $1.
one_run() {
    local folder=$1
    shift
    local start end
    start=$(date +%s%N)
    (cd "$folder" && "$@" >/dev/null 2>&1)
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# The median of RUNS runs, in milliseconds with one decimal.
median() {
    local folder=$1
    shift
    local times=()
    "$@" >/dev/null 2>&1 || true # warm the page cache and the font cache
    for _ in $(seq "$runs"); do
        times+=("$(one_run "$folder" "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}

report() {
    local platform=$1
    local b e f
    b=$(median "$work/empty" "$bare")
    e=$(median "$work/empty" "$program")
    f=$(median "$work/full" "$program")
    printf '| %-9s | %10s ms | %10s ms | %10s ms | %7.2fx | %7.2fx |\n' "$platform" "$b" "$e" "$f" \
        "$(echo "$f / $e" | bc -l)" "$(echo "$e / $b" | bc -l)"
}

echo
echo "Start-up to the first frame, whole process, median of $runs runs:"
echo
printf '| %-9s | %13s | %13s | %13s | %8s | %8s |\n' platform "bare window" "empty" "full" "full/empty" "empty/bare"
echo "|-----------|---------------|---------------|---------------|------------|------------|"

QT_QPA_PLATFORM=offscreen report offscreen

if command -v Xvfb >/dev/null; then
    # -displayfd: Xvfb picks a free display and writes its number when ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -dpi 96 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display=""
    for _ in $(seq 100); do
        display=$(tr -dc '0-9' <"$work/display" 2>/dev/null || true)
        [ -n "$display" ] && grep -q $'\n' "$work/display" && break
        sleep 0.1
    done
    if [ -n "$display" ]; then
        export DISPLAY=":$display"
        if command -v openbox >/dev/null; then
            openbox >/dev/null 2>&1 &
            wm_pid=$!
            sleep 0.5
        fi
        QT_QPA_PLATFORM=xcb report Xvfb
    else
        echo "(Xvfb did not start: no Xvfb figures)"
    fi
fi
