#!/usr/bin/env bash
# Makes the README's table of colour sets in doc/terminal-colours/: the File
# menu of the program in xterm, kitty, tmux (inside xterm) and the Linux
# console, in each colour set the program can be given there. The terminals
# are real ones on an X server without a screen (Xvfb), typed into with
# xdotool and shot with ImageMagick's import, each image the terminal's
# window. The console's image comes from vortan-console-shot: run as root on a
# machine with virtual consoles, the program runs on console 12 (one not on
# the screen) and its cells are read back from the kernel's copy of that
# screen; elsewhere, the program with TERM=linux in a pseudo-terminal behind
# libvterm read as the console reads it. Either way the cells are drawn in a
# Debian console font and the kernel's default palette.
#
#   scripts/terminal-colours.sh
#   VORTAN_PROGRAM=path/to/vortan                        use a built program instead of building
#   VORTAN_CONSOLE_SHOT=path/to/vortan-console-shot      and a built console shot (tests on)
#   VORTAN_DISPLAY=:57                                   the display for Xvfb (else the first free)
#
# Every shot starts the program in a new empty folder and home, at the same
# clock time (faketime), with the environment of its colour set named, so that
# the images depend on neither the machine nor the hour: two runs make the same
# files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/doc/terminal-colours"

"$top/scripts/setup.sh" test screenshots >&2
program=${VORTAN_PROGRAM:-}
console_shot=${VORTAN_CONSOLE_SHOT:-}
if [ -z "$program" ] || [ -z "$console_shot" ]; then
    build="$top/build/terminal-colours"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORTAN_TESTS=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target vortan vortan-console-shot >/dev/null
    program=${program:-$build/vortan}
    console_shot=${console_shot:-$build/tests/e2e/vortan-console-shot}
fi
program=$(realpath "$program")
console_shot=$(realpath "$console_shot")
faketime=$(command -v faketime)
clock='2026-01-05 09:30:00' # standing still: the clock's blinking colon too
font=/usr/share/consolefonts/Lat15-VGA16.psf.gz
mkdir -p "$out"

work=$(mktemp -d /tmp/vortan-colours-XXXXXX)
xvfb=""
terminal=""
cleanup() {
    [ -n "$terminal" ] && kill "$terminal" 2>/dev/null || true
    [ -S "$work/tmux.sock" ] && tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# An X display of our own.
display=${VORTAN_DISPLAY:-}
if [ -z "$display" ]; then
    n=57
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    display=":$n"
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null

# The environment every terminal starts from; each adds its own (xterm
# XTERM_VERSION, kitty TERM, COLORTERM and KITTY_*), and the command of each
# shot names what its colour set needs. It takes the place of the caller.
clean_env() {
    local home=$1
    shift
    exec env -i PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 HOME="$home" \
        XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" "$@"
}

# The program as a shot starts it, in the array `run`: without the variables
# of every set, then with the set's own ("TERM=xterm", "COLORTERM=truecolor").
program_command() {
    run=(env -u COLORTERM -u XTERM_VERSION -u KITTY_WINDOW_ID -u KITTY_PID -u NO_COLOR "$@"
        FAKETIME_DONT_FAKE_MONOTONIC=1 "$faketime" -f "$clock" "$program")
}

# A hash of the window's picture.
window_hash() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}

# Waits until the window's picture has stayed the same for half a second.
settle() {
    local window=$1 before now
    before=$(window_hash "$window")
    for _ in $(seq 60); do
        sleep 0.5
        now=$(window_hash "$window")
        [ "$now" = "$before" ] && return 0
        before=$now
    done
    echo "the window did not settle" >&2
    return 1
}

# Whether the File menu is open: its selected item "New" is a light bar on
# row 2, here in column 9 past the word, where the closed screen is black.
menu_open() {
    local window=$1 rows=$2 width height
    import -window "$window" "$work/probe.png"
    read -r width height < <(identify -format '%w %h' "$work/probe.png")
    [ "$(convert "$work/probe.png" -crop "1x1+$((width * 19 / 160))+$((height * 5 / (2 * rows)))" \
        -format '%[fx:luma>0.3?1:0]' info:)" = 1 ]
}

# name, window title, rows of the window, menu key, terminal command...
shot() {
    local name=$1 title=$2 rows=$3 menu_key=$4 window
    shift 4
    local home="$work/$name"
    mkdir -p "$home"
    (cd "$home" && clean_env "$home" "$@" >"$work/$name.log" 2>&1) &
    terminal=$!
    window=$(timeout 30 xdotool search --sync --name "^$title\$" | head -n 1)
    xdotool windowfocus --sync "$window"
    settle "$window"
    xdotool key Return
    settle "$window"
    xdotool key "$menu_key"
    for _ in $(seq 40); do
        menu_open "$window" "$rows" && break
        sleep 0.25
    done
    settle "$window"
    if ! menu_open "$window" "$rows"; then
        echo "$name: the File menu did not open (log: $work/$name.log)" >&2
        exit 1
    fi
    import -window "$window" "$work/$name.png"
    convert "$work/$name.png" -strip "$out/$name.png"
    if [ -S "$work/tmux.sock" ]; then tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true; fi
    kill "$terminal" 2>/dev/null || true
    wait "$terminal" 2>/dev/null || true
    terminal=""
    echo "doc/terminal-colours/$name.png"
}

# --- xterm (its default palette) ---------------------------------------------
# xterm puts XTERM_VERSION in its children's environment, which gives 256
# colours to a TERM starting with "xterm": the 16-colour shot leaves it out.
xterm_window() {
    local title=$1 rows=$2
    xterm=(xterm -fa 'DejaVu Sans Mono' -fs 12 -geometry "80x$rows" -bw 0 -title "$title"
        -xrm 'XTerm*cursorBlink: false')
}
for set in "16-colours TERM=xterm" "256-colours TERM=xterm-256color" \
    "24-bit TERM=xterm COLORTERM=truecolor"; do
    read -r suffix environment <<<"$set"
    # shellcheck disable=SC2086 # the set's words
    program_command $environment
    xterm_window "xterm $suffix" 25
    shot "xterm-$suffix" "xterm $suffix" 25 ctrl+space "${xterm[@]}" -e "${run[@]}"
done

# --- kitty (its default settings) ------------------------------------------
# kitty sets TERM=xterm-kitty (whose entry counts 256 colours) and
# COLORTERM=truecolor; it speaks the kitty keyboard protocol, so the lone Alt
# opens the menu. Xvfb has no GPU: Mesa draws in software.
for set in "16-colours TERM=xterm" "256-colours TERM=xterm-kitty" \
    "24-bit TERM=xterm-kitty COLORTERM=truecolor"; do
    read -r suffix environment <<<"$set"
    # shellcheck disable=SC2086
    program_command $environment
    shot "kitty-$suffix" "kitty $suffix" 25 alt \
        env LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o linux_display_server=x11 \
        -o font_family='DejaVu Sans Mono' -o font_size=12 -o remember_window_size=no \
        -o initial_window_width=80c -o initial_window_height=25c -o window_padding_width=0 \
        -o placement_strategy=top-left -o cursor_blink_interval=0 -o update_check_interval=0 \
        --title "kitty $suffix" "${run[@]}"
done

# --- tmux inside xterm -----------------------------------------------------
# xterm of 26 rows: the program's 25 and tmux's status line. The outer
# terminal is xterm-256color and said to take RGB colour, so tmux passes on
# 256 and 24-bit colours; the pane's TERM is tmux's default-terminal.
for set in "16-colours screen" "256-colours tmux-256color" \
    "24-bit tmux-256color COLORTERM=truecolor"; do
    read -r suffix pane_term environment <<<"$set"
    cat >"$work/tmux.conf" <<CONF
set -g default-terminal $pane_term
set -as terminal-overrides ',xterm*:RGB'
set -g status-left '[tmux] '
set -g status-right ''
set -g automatic-rename off
set -g allow-rename off
CONF
    # shellcheck disable=SC2086
    program_command $environment
    xterm_window "tmux $suffix" 26
    shot "tmux-$suffix" "tmux $suffix" 26 ctrl+space "${xterm[@]}" -tn xterm-256color \
        -e env -u XTERM_VERSION tmux -S "$work/tmux.sock" -f "$work/tmux.conf" \
        new-session -s tmux -n vortan "$(printf '%q ' "${run[@]}")"
done

# --- the Linux console -------------------------------------------------------
# TERM=linux and no COLORTERM, as the console sets them: its 16 colours.
home="$work/console-16-colours"
mkdir -p "$home"
gzip -dc "$font" >"$work/console.psf"
real_console=()
if [ "$(id -u)" -eq 0 ] && [ -c /dev/tty12 ] && [ -c /dev/vcsu12 ]; then
    real_console=(--console 12)
else
    echo "no virtual console to use: the console's image is drawn through libvterm" >&2
fi
(cd "$home" && clean_env "$home" FAKETIME_DONT_FAKE_MONOTONIC=1 "$console_shot" \
    "${real_console[@]}" "$work/console.psf" "$work/console.ppm" "Enter Ctrl+Space" \
    "$faketime" -f "$clock" "$program")
convert "$work/console.ppm" -strip "$out/console-16-colours.png"
echo "doc/terminal-colours/console-16-colours.png"
