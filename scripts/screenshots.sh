#!/usr/bin/env bash
# Writes docs/screens/: the main menu and the first level of each mode, 1280 x 720 at the default
# quality preset, each taken by the game itself (sitework --screenshot) with a fresh progress file
# and fresh settings (a preset stored by an earlier play would otherwise be used).
# Without a display it starts a virtual one (Xvfb) and renders in software.
#
# With "garage" (or "all") as the second argument it also writes docs/garage/: the garage machines
# in their first level with bought paint and parts, each from a progress file set up for the shot.
#
#   scripts/screenshots.sh [path/to/sitework] [screens|garage|all]   (default: build/app/sitework screens)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/app/sitework}
out=$root/docs/screens
set_name=${2:-screens}
case $set_name in screens|garage|all) ;; *) echo "screenshots: unknown set '$set_name' (screens, garage, all)" >&2; exit 1 ;; esac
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

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1} LP_NUM_THREADS=${LP_NUM_THREADS:-2}

export XDG_CONFIG_HOME=$work/config
shot() {
    local name=$1
    shift
    echo "screenshots: $name"
    "$bin" --store "$work/progress.db" "$@" --frames "$frames" --screenshot "$out/$name.png" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log" >&2; exit 1; }
}
# A fresh progress file holding KEY VALUE pairs (machines bought and chosen, paint, parts).
store() {
    rm -f "$work/progress.db"
    while (($#)); do
        "$bin" --store "$work/progress.db" store set "$1" "$2" >/dev/null
        shift 2
    done
}
if [[ $set_name != garage ]]; then
    mkdir -p "$out"
    rm -f "$work/progress.db"
    shot menu
    shot crane --scene vinc --level 0
    shot forklift --scene forklift --level 0
    shot tractor --scene traktor --level 0
    shot loader-backhoe --scene dozer --level 0
    echo "screenshots: written to $out"
fi
if [[ $set_name != screens ]]; then
    out=$root/docs/garage
    mkdir -p "$out"
    # The 100 t carrier in blue and black with gold rims, twin stacks, the bull bar and the beacon bar.
    store Truck1 1 TruckIDvinc 1 TruckColor2 1986740 TruckColor3 2631720 Engine1 1 Ring31 1 RingID1 3 \
        Exhaust21 1 ExhaustID1 2 Guard11 1 GuardID1 1 Roof11 1 RoofID1 1
    shot crane_level_painted --scene vinc --level 0
    shot garage_parts --scene Garage
    # The heavy forklift with chrome rims, twin stacks and the beacon bar on its overhead guard.
    store Truck3 1 TruckIDforklift 3 Ring13 1 RingID3 1 Exhaust23 1 ExhaustID3 2 Roof13 1 RoofID3 1
    shot parts_forklift --scene forklift --level 0
    # The small tractor with black rims, a single chrome stack, the front guard and the light bar.
    store Ring24 1 RingID4 2 Exhaust14 1 ExhaustID4 1 Guard14 1 GuardID4 1 Roof24 1 RoofID4 2
    shot parts_tractor --scene traktor --level 0
    # The loader-backhoe in blue with gold rims, twin stacks and the beacon bar.
    store TruckColor12 1986740 Ring36 1 RingID6 3 Exhaust26 1 ExhaustID6 2 Roof16 1 RoofID6 1
    shot parts_loader --scene dozer --level 0
    echo "screenshots: written to $out"
fi
