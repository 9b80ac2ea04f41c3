#!/usr/bin/env bash
# Writes docs/screens/: the main menu and the first level of each mode, 1280 x 720 at the default
# quality preset, each taken by the game itself (sitework --screenshot) with a fresh progress file
# and fresh settings (a preset stored by an earlier play would otherwise be used).
# Without a display it starts a virtual one (Xvfb) and renders in software.
#
#   scripts/screenshots.sh [path/to/sitework]      (default: build/app/sitework)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/app/sitework}
out=$root/docs/screens
frames=${SCREENSHOT_FRAMES:-120}  # two seconds of game time: cameras settle, machines come to rest

[[ -x $bin ]] || { echo "screenshots: no program at $bin (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || [[ -n ${DISPLAY:-} ]] || { echo "screenshots: no display and no Xvfb" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
    # The first free display number from :90 up.
    for n in $(seq 90 130); do
        [[ -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x720x24 >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    sleep 1
fi
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1} LP_NUM_THREADS=${LP_NUM_THREADS:-2}

mkdir -p "$out"
export XDG_CONFIG_HOME=$work/config
shot() {
    local name=$1
    shift
    echo "screenshots: $name"
    "$bin" --store "$work/progress.db" "$@" --frames "$frames" --screenshot "$out/$name.png" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log" >&2; exit 1; }
}
shot menu
shot crane --scene vinc --level 0
shot forklift --scene forklift --level 0
shot tractor --scene traktor --level 0
shot loader-backhoe --scene dozer --level 0
echo "screenshots: written to $out"
