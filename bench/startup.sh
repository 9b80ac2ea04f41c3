#!/usr/bin/env bash
# How soon the main menu is on the screen: launches the game N times (default 7) with a warm cache
# folder (the driver's shader cache and the game's texture cache filled by one launch first) and N
# times with a fresh empty one, and prints each launch's stage line (--log-fps) and the median time
# from the launch to the first frame shown. Each launch has its own settings and progress folders,
# so no player's files are read or written. Without a display it starts a virtual one (Xvfb, 1280 x
# 720); LIBGL_ALWAYS_SOFTWARE and LP_NUM_THREADS default to the software rasteriser with two threads.
#
#   bench/startup.sh [path/to/sitework] [launches]   (default: build/app/sitework 7)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/app/sitework}
launches=${2:-7}
[[ -x $bin ]] || { echo "startup: no program at $bin (build it first)" >&2; exit 1; }
[[ $launches =~ ^[1-9][0-9]*$ ]] || { echo "startup: launches must be a positive number, not '$launches'" >&2; exit 1; }
command -v Xvfb >/dev/null || [[ -n ${DISPLAY:-} ]] || { echo "startup: no display and no Xvfb" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"
start_virtual_display
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1} LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# One launch with the cache folder $1: prints its stage line, and its first-frame time on fd 3.
launch() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home"
    local out
    out=$(XDG_CACHE_HOME=$1 XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$bin" --log-fps --frames 2 2>/dev/null)
    grep '^start-up:' <<<"$out" || true
    sed -n 's/^first frame shown \([0-9.]*\) s after launch$/\1/p' <<<"$out" >&3
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "none"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

warm=$work/warm-cache
mkdir -p "$warm"
launch "$warm" 3>/dev/null >/dev/null
echo "warm cache:"
for _ in $(seq "$launches"); do launch "$warm"; done 3>"$work/warm.txt"
echo "cold cache:"
for i in $(seq "$launches"); do
    mkdir -p "$work/cold-$i"
    launch "$work/cold-$i"
    rm -rf "$work/cold-$i"
done 3>"$work/cold.txt"
echo "first frame shown after launch, median of $launches: warm $(median <"$work/warm.txt") s, cold $(median <"$work/cold.txt") s"
