#!/usr/bin/env bash
# Runs every benchmark and prints each figure with its target:
#   idle CPU and idle wake-ups a second, bytes to the terminal against ncurses,
#   instructions per key,
#   start to first frame against a minimal ncurses program, the undo history's
#   comparison at every key against copying the image, peak memory.
# Installs what the benchmarks need (ncurses, valgrind) when missing. Exits
# non-zero when a figure misses its target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
need=()
for p in libncurses-dev valgrind; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq "${need[@]}"; else sudo apt-get install -y -qq "${need[@]}"; fi
fi

build="$top/build/bench"
# GCC 12 at -O3 reports overlapping string copies that cannot happen
# (-Wrestrict, GCC bug 105329): a warning there, not a stop.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTAN_BENCH=ON \
    -DCMAKE_CXX_FLAGS=-Wno-error=restrict >/dev/null
cmake --build "$build" -j"$(nproc)" --target vortan vortan-bench-session vortan-bench-bytes \
    vortan-bench-ncurses-reference vortan-bench-pty vortan-bench-history >/dev/null
bin="$build/bench"
session="$top/bench/session.keys"

work=$(mktemp -d /tmp/vortan-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
fresh() {   # a new home for one run: no settings, no state file
    local d; d=$(mktemp -d "$work/run-XXXXXX"); mkdir -p "$d/data"; echo "$d"
}
field() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

# Session on the headless backend: its frames, then (without the recording,
# which would count towards the memory) keys and peak memory.
d=$(fresh)
(cd "$d" && HOME="$d" XDG_DATA_HOME="$d/data" "$bin/vortan-bench-session" "$session" --frames "$work/frames.bin") >/dev/null
d=$(fresh)
(cd "$d" && HOME="$d" XDG_DATA_HOME="$d/data" "$bin/vortan-bench-session" "$session") >"$work/session.txt"
keys=$(field keys "$work/session.txt")
rss_kib=$(field peak_rss_kib "$work/session.txt")

# Bytes to the terminal: our renderer against ncurses on the same frames.
"$bin/vortan-bench-bytes" "$work/frames.bin" >"$work/bytes.txt"
byte_ratio=$(field ratio "$work/bytes.txt")
floor_ratio=$(field floor_ratio "$work/bytes.txt")
frames=$(field frames "$work/bytes.txt")
our_shown=$(field our_frames_shown "$work/bytes.txt")
ncurses_shown=$(field ncurses_frames_shown "$work/bytes.txt")

# Instructions per key under callgrind: the session minus a start-and-quit run.
printf 'Enter F3 Y\n' >"$work/minimal.keys"
instructions() {   # script -> total instructions
    local d; d=$(fresh)
    (cd "$d" && HOME="$d" XDG_DATA_HOME="$d/data" valgrind --tool=callgrind \
        --callgrind-out-file="$d/callgrind.out" "$bin/vortan-bench-session" "$1" >/dev/null 2>&1)
    awk '/^(summary|totals):/ { print $2; exit }' "$d/callgrind.out"
}
session_instructions=$(instructions "$session")
minimal_instructions=$(instructions "$work/minimal.keys")
per_key=$(( (session_instructions - minimal_instructions) / (keys - 3) ))

# The real binary in a pseudo-terminal: idle CPU and start time.
"$bin/vortan-bench-pty" "$build/vortan" "$bin/vortan-bench-ncurses-reference" >"$work/pty.txt"
idle=$(field idle_cpu_percent "$work/pty.txt")
start_ratio=$(field start_ratio "$work/pty.txt")
wakeups_title=$(field wakeups_title "$work/pty.txt")
wakeups_main=$(field wakeups_main "$work/pty.txt")
wakeups_help=$(field wakeups_help "$work/pty.txt")

# The undo history's comparison at every key, against copying the image once.
"$bin/vortan-bench-history" >"$work/history.txt"
unchanged_ratio=$(field unchanged_ratio "$work/history.txt")
edit_ratio=$(field edit_ratio "$work/history.txt")

missed=0
row() { printf '%-26s %-28s %-12s %s\n' "$@"; }
figure() {   # name value target condition
    local result=ok
    awk "BEGIN { exit !($4) }" || { result=MISSED; missed=1; }
    row "$1" "$2" "$3" "$result"
}
row figure value target result
figure "idle CPU" "${idle} %" "< 0.5 %" "$idle < 0.5"
figure "idle wake-ups/s title" "$wakeups_title" "<= 0.1" "$wakeups_title >= 0 && $wakeups_title <= 0.1"
figure "idle wake-ups/s main" "$wakeups_main" "<= 1.0" "$wakeups_main >= 0 && $wakeups_main <= 1.0"
figure "idle wake-ups/s help" "$wakeups_help" "<= 1.0" "$wakeups_help >= 0 && $wakeups_help <= 1.0"
figure "bytes ours/ncurses" "$byte_ratio ($(field our_bytes "$work/bytes.txt")/$(field ncurses_bytes "$work/bytes.txt"))" \
    "<= 0.9" "$byte_ratio <= 0.9"
figure "bytes ours/floor" "$floor_ratio ($(field our_bytes "$work/bytes.txt")/$(field floor_bytes "$work/bytes.txt"))" \
    "<= 1.5" "$floor_ratio <= 1.5"
figure "  frames shown ours/nc." "$our_shown/$ncurses_shown of $frames" "all" \
    "$our_shown == $frames && $ncurses_shown == $frames"
figure "instructions per key" "$per_key ($keys keys)" "<= 200000" "$per_key <= 200000"
figure "start ours/reference" \
    "$start_ratio ($(field start_ms "$work/pty.txt")/$(field reference_start_ms "$work/pty.txt") ms)" \
    "<= 1.5" "$start_ratio <= 1.5"
figure "undo boundary/image copy" "$unchanged_ratio ($(field boundary_unchanged_ns "$work/history.txt")/$(field copy_ns "$work/history.txt") ns)" \
    "<= 2" "$unchanged_ratio <= 2"
figure "  with an edit/image copy" "$edit_ratio ($(field boundary_edit_ns "$work/history.txt") ns)" \
    "<= 8" "$edit_ratio <= 8"
figure "peak RSS" "$rss_kib KiB" "<= 8192 KiB" "$rss_kib <= 8192"
exit $missed
