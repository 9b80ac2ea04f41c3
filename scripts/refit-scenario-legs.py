#!/usr/bin/env python3
"""Re-times the drive legs of a scenario so that a machine follows the path it took on a reference
build, after a change to the physics or to the machines' numbers.

Timed scenarios hold input, not a driver: "Gas for 180 frames, then Gas and Right for 45" reaches the
next pallet only while the machine accelerates, turns and brakes as it did when the file was written.
This script takes a reference build (the program and the scenario file as they were before the
change), and for each leg (a run of steps ending at a probe step, usually the stop after a drive)
scales the leg's drive steps (those holding Gas, Brake, W or S) by one factor, then nudges each drive
step by up to 8 frames either way, keeping what brings the machine's pose at the leg's end closest to
the reference (position in metres plus heading in degrees / 10). Legs are fitted in order, each from
where the fitted legs before it leave the machine. Runs are deterministic, so the written file
replays exactly. Regenerate the .expected afterwards and read its diff.

    scripts/refit-scenario-legs.py SCENARIO BODY FIRST:LAST:END ... \\
        --reference-binary OLD/sitework --reference-scenario OLD/SCENARIO [--binary build/app/sitework]

BODY is the machine's object path (Level7/Forklift); FIRST:LAST:END are step indices: the leg's
first and last step and the probe step where its pose is compared. The reference program must find
the content it was built with (a copy of the old content/ folder beside it).
"""

import argparse
import concurrent.futures
import copy
import json
import math
import re
from pathlib import Path

from scenario_run import run_scenario

ROOT = Path(__file__).resolve().parent.parent
DRIVE_CONTROLS = ("Controls/Gas", "Controls/Brake", "W", "S")
NUDGE = 8         # frames either way tried per drive step
FACTORS = [0.95 + 0.01 * j for j in range(36)]
WORKERS = 3


def pose(binary, scenario, end, body):
    """The body's position and heading after the scenario's steps up to and including end."""
    probe = [f"{body}#position", f"{body}#euler"]
    trial = dict(scenario, steps=scenario["steps"][:end + 1] + [{"frames": 0, "probe": probe}])
    values = run_scenario(binary, trial)[-1]["values"]
    return values[probe[0]], values[probe[1]][1]


def error(a, b):
    turn = (a[1] - b[1] + 180.0) % 360.0 - 180.0
    return math.dist(a[0], b[0]) + abs(turn) / 10.0


def held(step):
    """The controls or keys a step presses or holds."""
    names = []
    for key in ("pointer_down", "hold"):
        value = step.get(key, [])
        names += value if isinstance(value, list) else [value]
    return names


def drive_steps(scenario, first, last):
    return [i for i in range(first, last + 1)
            if scenario["steps"][i].get("frames", 0) > 1
            and any(n == c or n.endswith("/" + c) for n in held(scenario["steps"][i]) for c in DRIVE_CONTROLS)]


def with_frames(scenario, frames):
    out = copy.deepcopy(scenario)
    for i, f in frames.items():
        out["steps"][i]["frames"] = f
    return out


def fit_leg(args, scenario, target, first, last, end):
    steps = drive_steps(scenario, first, last)
    base = {i: scenario["steps"][i]["frames"] for i in steps}

    def scaled(k):
        frames = {i: max(2, round(f * k)) for i, f in base.items()}
        return error(pose(args.binary, with_frames(scenario, frames), end, args.body), target), frames

    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        best_error, best = min(pool.map(scaled, FACTORS), key=lambda r: r[0])
        for _ in range(2):
            for i in steps:
                def nudged(f, i=i):
                    frames = {**best, i: f}
                    return error(pose(args.binary, with_frames(scenario, frames), end, args.body), target), frames
                e, frames = min(pool.map(nudged, range(max(2, best[i] - NUDGE), best[i] + NUDGE + 1)),
                                key=lambda r: r[0])
                if e < best_error:
                    best_error, best = e, frames
    print(f"leg {first}-{last} (pose at step {end}): drive steps {steps}, {best_error:.2f} off the reference",
          flush=True)
    return with_frames(scenario, best)


def write_keeping_layout(path, scenario):
    """Writes the new frame counts into the file's own text, so only those numbers change."""
    text = path.read_text()
    counts = iter(s["frames"] for s in scenario["steps"] if "frames" in s)
    text = re.sub(r'"frames": \d+', lambda m: f'"frames": {next(counts)}', text)
    assert json.loads(text) == scenario, "the file's steps and frame counts did not line up"
    path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("scenario", type=Path)
    parser.add_argument("body")
    parser.add_argument("legs", nargs="+")
    parser.add_argument("--reference-binary", required=True)
    parser.add_argument("--reference-scenario", required=True, type=Path)
    parser.add_argument("--binary", default=str(ROOT / "build/app/sitework"))
    args = parser.parse_args()
    reference = json.loads(args.reference_scenario.read_text())
    scenario = json.loads(args.scenario.read_text())
    for leg in args.legs:
        first, last, end = (int(x) for x in leg.split(":"))
        target = pose(args.reference_binary, reference, end, args.body)
        scenario = fit_leg(args, scenario, target, first, last, end)
    write_keeping_layout(args.scenario, scenario)
    print(f"refit-scenario-legs: wrote {args.scenario}")


if __name__ == "__main__":
    main()
