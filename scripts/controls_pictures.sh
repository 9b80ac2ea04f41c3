#!/usr/bin/env bash
# Writes docs/controls_*.png: the controls screen's pages with the default layout (keyboard and
# game controller), taken from the main menu of the game itself with fresh settings. Needs Xvfb
# (or a DISPLAY), xdotool and ImageMagick.
#
#   scripts/controls_pictures.sh [path/to/sitework]      (default: build/app/sitework)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/app/sitework}
pages=(driving crane1 crane2 outriggers1 outriggers2 outriggers3 forklift loader1 loader2 backhoe1 backhoe2 backhoe3
       cameras tuning)

[[ -x $bin ]] || { echo "controls_pictures: no program at $bin (build it first)" >&2; exit 1; }
for tool in xdotool import convert; do
    command -v $tool >/dev/null || { echo "controls_pictures: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid= game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
export LIBGL_ALWAYS_SOFTWARE=1 XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

"$bin" --window-size 1280x720 >"$work/log" 2>&1 &
game_pid=$!
sleep 6
# Window pixels of the 1280 x 720 layout: the menu's Controls button, then the screen's page arrow.
xdotool mousemove 1220 77 click 1
sleep 1.5
for page in "${pages[@]}"; do
    import -window root "$work/$page.png"
    # The banner advert's strip at the top is left out.
    convert "$work/$page.png" -crop 1280x540+0+110 +repage -resize 960x -colors 64 "$root/docs/controls_$page.png"
    xdotool mousemove 970 138 click 1
    sleep 0.8
done
echo "controls_pictures: wrote ${#pages[@]} pictures to docs/"
