#!/usr/bin/env bash
# The real program in a real window, with no GPU and no sound device. Run it under xvfb-run: window.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/home
save=$XDG_DATA_HOME/vael/savedata1.ini

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# eventually COMMAND...: tries for a minute.
eventually() {
    for _ in {1..240}; do
        "$@" && return
        sleep 0.25
    done
    fail "$*"
}

# find_window TITLE: the one visible window of that title, waited for three minutes, since a loaded machine
# may take long to start the game. A search can fail with BadWindow while another window is being destroyed,
# as the last one of the game's is, so it is tried again.
find_window() {
    local found
    for _ in {1..720}; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $found ]] &&
            echo "$found" && return
        sleep 0.25
    done
    return 1
}

# Where the German button is, in a window of twice the size with a black bar above and below.
read -r x y < <("$build/playtest" - <<<$'until room spraukrum\nwhere obj_sprauk_ger')
click_stores_german() {
    xdotool mousemove --window "$window" $((2 * x)) $((2 * y + 100)) click 1
    grep -qs '^language=GER' "$save"
}

"$build/vael" &
game=$!
window=$(find_window '^Vael$') || fail "no window opened"
xdotool getwindowgeometry "$window" | grep -q 854x480 || fail "the window is not 854x480"
# The loading room sizes the window once more, so keep asking.
resize_and_click() { xdotool windowmove "$window" 0 0 windowsize "$window" 1708 1160 && sleep 0.25 && click_stores_german; }
eventually resize_and_click

kill -TERM "$game" # SDL hands this over as it does the closing of the window
wait "$game" || fail "the game did not end cleanly"

# Full screen with no window manager to grant it: the window covers the screen, and comes back to its size.
read -r options_x options_y < <("$build/playtest" - <<<$'until room spraukrum\nclick obj_sprauk_ger\nuntil room mainmenu\nwhere obj_options')
read -r switch_x switch_y < <("$build/playtest" - <<<$'until room spraukrum\nclick obj_sprauk_ger\nuntil room mainmenu\nwait 60\nclick obj_options\nuntil room options\nwait 30\nwhere obj_windowed')
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y " " w "x" h}'; }
# click_in_game X Y: where the game's point X, Y lies in the window as it is now, letterboxed.
click_in_game() {
    read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
    read -r at_x at_y < <(awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 854 < h / 480 ? w / 854 : h / 480; printf "%d %d\n", (w - 854 * s) / 2 + x * s, (h - 480 * s) / 2 + y * s }')
    xdotool mousemove --window "$window" "$at_x" "$at_y" click 1
}
"$build/vael" &
game=$!
window=$(find_window '^Vael$') || fail "no window opened for the options"
in_options() { click_in_game "$options_x" "$options_y" && sleep 1 && click_in_game "$switch_x" "$switch_y" && sleep 1 &&
    [[ $(geometry) == "0,0 ${screen_width}x${screen_height}" ]]; }
eventually in_options
back_in_window() { click_in_game "$switch_x" "$switch_y" && sleep 1 && [[ $(geometry) == *" 854x480" ]]; }
eventually back_in_window
kill -TERM "$game" && wait "$game" || fail "after full screen the game did not end cleanly"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR timeout 20 "$build/vael" 2>/dev/null || status=$?
((status == 1)) || fail "without a display the game ended with $status"

# closes HOW: once the window that tells why the game stopped has taken a key, a click or the closing of the
# window, the game has ended.
closes() {
    [[ -s $work/status ]] && return
    case $1 in
    key) xdotool windowfocus --sync "$box" key space ;;
    click) xdotool mousemove --window "$box" 400 300 click 1 ;;
    close) kill -TERM "$(cat "$work/pid")" ;; # SDL hands this over as it does the closing of the window
    esac
    sleep 0.5
    [[ -s $work/status ]]
}

# refuses FILE HOW COMMAND...: after the command has damaged a copy of the data, the game names that file on
# standard error and in a window of its own, which the player closes as HOW says; then it gives up.
refuses() {
    local file=$1 how=$2 copy=$work/copy
    shift 2
    rm -rf "$copy" "$XDG_DATA_HOME" "$work/status" && mkdir "$copy"
    cp "$build/vael" "$copy" && cp -rs "$build/data" "$copy"
    rm "$copy/data/$file"
    "$@" >"$copy/data/$file" || rm "$copy/data/$file"
    (
        timeout 300 "$copy/vael" 2>"$work/errors" &
        echo $! >"$work/pid"
        wait $! && echo 0 >"$work/status" || echo $? >"$work/status"
    ) &
    box=$(find_window '^Vael cannot go on$') ||
        fail "no window tells of the bad $file: $(cat "$work/errors")"
    eventually closes "$how"
    wait
    (($(cat "$work/status") == 1)) || fail "with a bad $file the game ended with $(cat "$work/status")"
    grep -qF "$file" "$work/errors" || fail "the message does not name $file: $(cat "$work/errors")"
}
manifest=$(head -n 1 "$build/data/index.txt")
# As the manifest names it: a build folder may still hold pictures of a kind that the game reads no more.
background=1x/$(sed -n 's/.*file = "\(spraukrum\/background[^"]*\)".*/\1/p' "$build/data/rooms/spraukrum.toml")
refuses index.txt key false
refuses "$manifest" click head -c 100 /dev/zero
refuses font1.ttf close echo junk
refuses font1.ttf key head -c 5000000 "$build/data/font1.ttf" # it opens, and would draw every line blank
refuses "$background" click head -c 2000 "$build/data/$background"

# An index written with Windows line ends still leads to every manifest.
rm -rf "$work/copy" "$XDG_DATA_HOME" && mkdir "$work/copy"
cp "$build/vael" "$work/copy" && cp -rs "$build/data" "$work/copy"
rm "$work/copy/data/index.txt" && sed 's/$/\r/' "$build/data/index.txt" >"$work/copy/data/index.txt"
"$work/copy/vael" 2>"$work/errors" &
game=$!
find_window '^Vael$' >/dev/null ||
    fail "with CRLF in index.txt no window opened: $(cat "$work/errors")"
kill -TERM "$game" && wait "$game" || fail "with CRLF in index.txt the game did not end cleanly"

echo "The window opens, takes a click and closes; damaged data is refused."
