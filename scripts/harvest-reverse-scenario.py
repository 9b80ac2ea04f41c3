#!/usr/bin/env python3
"""Re-plans the last reverse of tests/scenarios/mode_traktor_harvest.json: the second hay trailer
backed into barn B on the Brake button, with Left / Right taps that keep it straight.

Reversing a trailer is unstable, so fixed inputs drift into a jackknife whenever the physics
change. This script replaces the reverse (from the step named "back the second load" to the hand
brake) with 20-frame slices, choosing for each slice no tap, Left or Right by running the scenario
so far with `sitework run` and keeping the choice that leaves the trailer straightest and closest
to the barn's line. Runs are deterministic, so the planned file replays exactly. Regenerate the
.expected afterwards and read its diff:

    scripts/harvest-reverse-scenario.py build/app/sitework
"""

import json
import sys
from pathlib import Path

from scenario_run import run_scenario

ROOT = Path(__file__).resolve().parent.parent
SCENARIO = ROOT / "tests/scenarios/mode_traktor_harvest.json"

CONTROLS = "Level7/Controls/"
SLICE = 20            # frames per planned slice
SLICES = 21           # 420 frames of reversing
BARN_X = 6.0          # barn B's centre line, m
LATERAL_WEIGHT = 8.0  # degrees of trailer yaw worth one metre off the line
FOLD_WEIGHT = 0.5     # weight of the tractor-trailer angle
NAME = "back the second load into barn B, steering the trailer straight: the level finishes"


def split(steps):
    """The steps before the reverse, and from the hand brake that ends it."""
    start = next(i for i, s in enumerate(steps) if s.get("name", "").startswith("back the second load"))
    end = next(i for i in range(start, len(steps)) if steps[i].get("pointer_down") == CONTROLS + "HandBrake")
    return steps[:start], steps[end:]


def reverse_steps(choices, probe):
    steps = [{"pointer_down": CONTROLS + "Brake", "frames": 1, "name": NAME}]
    held = None
    for c in choices:
        step = {"frames": SLICE}
        if held and held != c:
            step["pointer_up"] = CONTROLS + held
        if c and c != held:
            step["pointer_down"] = CONTROLS + c
        held = c
        steps.append(step)
    if probe:
        steps[-1]["probe"] = ["Level7/Trailer2#position", "Level7/Trailer2#euler", "Level7/Tractor#euler"]
    else:
        steps.append({"pointer_up": [CONTROLS + "Brake"] + ([CONTROLS + held] if held else []), "frames": 1})
    return steps


def signed_yaw(euler):
    y = euler[1] % 360.0
    return y - 360.0 if y > 180.0 else y


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/app/sitework")
    scenario = json.loads(SCENARIO.read_text())
    before, after = split(scenario["steps"])
    choices = []
    for _ in range(SLICES):
        best = None
        for c in (None, "Left", "Right"):
            trial = dict(scenario, steps=before + reverse_steps(choices + [c], probe=True))
            values = run_scenario(binary, trial)[-1]["values"]
            trailer = signed_yaw(values["Level7/Trailer2#euler"])
            tractor = signed_yaw(values["Level7/Tractor#euler"])
            x = values["Level7/Trailer2#position"][0]
            cost = abs(trailer) + LATERAL_WEIGHT * abs(x - BARN_X) + FOLD_WEIGHT * abs(tractor - trailer)
            if best is None or cost < best[0]:
                best = (cost, c)
        choices.append(best[1])
    scenario["steps"] = before + reverse_steps(choices, probe=False) + after
    SCENARIO.write_text(json.dumps(scenario, indent=1) + "\n")
    print(f"harvest-reverse-scenario: wrote {SCENARIO.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
