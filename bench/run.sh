#!/usr/bin/env bash
# Runs every benchmark and prints each figure with its target:
#   idle CPU and idle wake-ups a second, bytes to the terminal against ncurses,
#   instructions per key,
#   start to first frame against a minimal ncurses program, the undo history's
#   comparison at every key against copying the image, peak memory, the CSV
#   export and import and the dump and apply of 128 channels against cp of the
#   data file.
# Installs what the benchmarks need (ncurses, valgrind) when missing. Exits
# non-zero when a figure misses its target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test # the benchmarks reuse the end-to-end harness
need=()
for p in libncurses-dev valgrind; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq "${need[@]}"; else sudo apt-get install -y -qq "${need[@]}"; fi
fi

build="$top/build/bench"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTAN_BENCH=ON >/dev/null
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
start_late_ratio=$(field start_late_ratio "$work/pty.txt")
start_never_ratio=$(field start_never_ratio "$work/pty.txt")
wakeups_title=$(field wakeups_title "$work/pty.txt")
wakeups_main=$(field wakeups_main "$work/pty.txt")
wakeups_help=$(field wakeups_help "$work/pty.txt")

# The undo history's comparison at every key, against copying the image once.
"$bin/vortan-bench-history" >"$work/history.txt"
unchanged_ratio=$(field unchanged_ratio "$work/history.txt")
edit_ratio=$(field edit_ratio "$work/history.txt")

# The exchange subcommands on a full data file, against cp of that file.
"$top/bench/exchange_figures.sh" "$build/vortan" >"$work/exchange.txt"
exchange() { awk -v k="$1" -v f="$2" '$1 == k { print $f }' "$work/exchange.txt"; }
# Subcommands on a full 128-channel image (8 groups of 16, both frequencies,
# both tones, names): dump and apply of its whole text form, each against
# copying the data file with cp, interleaved in the same run.
sub="$work/subcommands"; mkdir -p "$sub"
"$build/vortan" new "$sub/full.dat" --model RM-500 --signalling dtmf >/dev/null
for g in 1 2 3 4 5 6 7 8; do
    for c in $(seq 1 16); do
        f=$(printf '%03d.%05d' $((149 + g)) $((c * 1250)))
        printf 'channel %d.%d receive frequency = %s\nchannel %d.%d transmit frequency = %s\n' \
            "$g" "$c" "$f" "$g" "$c" "$f"
        printf 'channel %d.%d receive lv/mlv = 88.5\nchannel %d.%d transmit lv/mlv = D023N\n' \
            "$g" "$c" "$g" "$c"
        printf 'channel %d.%d channel name = "G%dC%d"\n' "$g" "$c" "$g" "$c"
    done
done >"$sub/make.txt"
"$build/vortan" apply "$sub/make.txt" "$sub/full.dat"
"$build/vortan" dump "$sub/full.dat" -o "$sub/full.txt"
cp "$sub/full.dat" "$sub/target.dat"
elapsed_ns() {   # runs command... 20 times; nanoseconds for all
    local start end i
    start=$(date +%s%N)
    for ((i = 0; i < 20; i++)); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $((end - start))
}
cp_ns=0 dump_ns=0 apply_ns=0
for round in 1 2 3 4 5; do
    cp_ns=$((cp_ns + $(elapsed_ns cp "$sub/full.dat" "$sub/copy.dat")))
    dump_ns=$((dump_ns + $(elapsed_ns "$build/vortan" dump "$sub/full.dat" -o "$sub/out.txt")))
    apply_ns=$((apply_ns + $(elapsed_ns "$build/vortan" apply "$sub/full.txt" "$sub/target.dat")))
done
cmp -s "$sub/full.dat" "$sub/target.dat" || { echo "apply of the dump changed the file" >&2; exit 1; }
dump_ratio=$(awk -v a="$dump_ns" -v b="$cp_ns" 'BEGIN { printf "%.1f", a / b }')
apply_ratio=$(awk -v a="$apply_ns" -v b="$cp_ns" 'BEGIN { printf "%.1f", a / b }')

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
figure "  answer 50 ms late" "$start_late_ratio" "<= 1.0" "$start_late_ratio <= 1.0"
figure "  answer never" "$start_never_ratio" "<= 1.5" "$start_never_ratio <= 1.5"
figure "undo boundary/image copy" "$unchanged_ratio ($(field boundary_unchanged_ns "$work/history.txt")/$(field copy_ns "$work/history.txt") ns)" \
    "<= 2" "$unchanged_ratio <= 2"
figure "  with an edit/image copy" "$edit_ratio ($(field boundary_edit_ns "$work/history.txt") ns)" \
    "<= 8" "$edit_ratio <= 8"
figure "peak RSS" "$rss_kib KiB" "<= 8192 KiB" "$rss_kib <= 8192"
for name in export_chirp export_full import_chirp import_full; do
    ratio=$(exchange "$name" 2)
    figure "128 channels $name/cp" "$ratio ($(exchange "$name" 3)/$(exchange "$name" 4) ms)" \
        "<= 20" "$ratio <= 20"
done
figure "dump 128 channels/cp" "$dump_ratio" "<= 20" "$dump_ratio <= 20"
figure "apply 128 channels/cp" "$apply_ratio" "<= 20" "$apply_ratio <= 20"
exit $missed
