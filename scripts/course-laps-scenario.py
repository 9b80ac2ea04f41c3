#!/usr/bin/env python3
"""Writes tests/scenarios/course_three_laps.json: the red car driven on its keys (W, S, A, D)
three times round the checkpoint course.

A scenario holds keys, not a driver, so this script plans the key presses offline: it runs the
scenario built so far with `sitework run`, reads the car's position, heading and speed, and picks
the keys of the next short slice by steering toward a point ahead on the track's centre line
(a rectangle with rounded corners through the four gates). Runs are deterministic, so the planned
file replays exactly. Run it again when the car's physics change:

    scripts/course-laps-scenario.py build/app/sitework
"""

import json
import math
import sys
from pathlib import Path

from scenario_run import run_scenario

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "tests/scenarios/course_three_laps.json"

DT = 0.02
SLICE = 10            # frames per planned slice
HALF_X, HALF_Z = 50.0, 30.0  # the track's centre line: x = ±50, z = ±30
CORNER = 12.0         # corner radius of the driven line, m
LOOKAHEAD = 9.0       # m
STRAIGHT_SPEED = 16.0  # m/s
SLOW_LAP = 3           # this lap is driven gently, so the best lap must be kept over a slower one
SLOW_STRAIGHT_SPEED = 11.0  # m/s
CORNER_SPEED = 9.0     # m/s
LAPS = 3
CAR = "CarRed"
STATE = [f"{CAR}#position", f"{CAR}#rotation", f"{CAR}:Rigidbody.velocity",
         "Hud:LapTimer.lap", "Hud:LapTimer.finished"]
LAP_PROBE = ["text:Hud/Panel/Lap", "text:Hud/Panel/Last", "text:Hud/Panel/Best",
             "text:Hud/Message/Text", "store:float:CourseBestLap"]


def centre_line(step=0.5):
    """Points of the driven line, counter-clockwise seen from above (+x along the south side)."""
    pts = []
    # corner centres and the heading angle range of each quarter arc
    corners = [((HALF_X - CORNER, -HALF_Z + CORNER), -90.0),
               ((HALF_X - CORNER, HALF_Z - CORNER), 0.0),
               ((-HALF_X + CORNER, HALF_Z - CORNER), 90.0),
               ((-HALF_X + CORNER, -HALF_Z + CORNER), 180.0)]
    for i, ((cx, cz), a0) in enumerate(corners):
        n = int(CORNER * math.pi / 2 / step)
        for k in range(n):
            a = math.radians(a0 + 90.0 * k / n)
            pts.append((cx + CORNER * math.cos(a), cz + CORNER * math.sin(a), True))
        (nx, nz), _ = corners[(i + 1) % 4]
        ex, ez = cx + CORNER * math.cos(math.radians(a0 + 90)), cz + CORNER * math.sin(math.radians(a0 + 90))
        sx, sz = nx + CORNER * math.cos(math.radians(a0 + 90)), nz + CORNER * math.sin(math.radians(a0 + 90))
        n = int(math.hypot(sx - ex, sz - ez) / step)
        for k in range(n):
            pts.append((ex + (sx - ex) * k / n, ez + (sz - ez) * k / n, False))
    return pts


LINE = centre_line()


def header():
    return {"scene": "Course", "dt": DT, "fixed_dt": DT, "steps": [
        {"name": "the course with a fresh store: no best lap yet", "frames": 2,
         "probe": ["scene", "text:Hud/Panel/Best", "store:float:CourseBestLap", "OnFoot:OnFootSwitch.canGetIn"]},
        {"name": "get into the red car", "press": "Home", "frames": 1},
        {"release": "Home", "frames": 1, "probe": [f"{CAR}:CabDoor.occupied", f"{CAR}:CourseCar.enabled"]},
    ]}


def run(sitework, scenario):
    return run_scenario(sitework, scenario, exit_on_error=True)[-1]["values"]


def heading(q):
    x, y, z, w = q
    fx = 2 * (x * z + w * y)
    fz = 1 - 2 * (x * x + y * y)
    return math.atan2(fx, fz)


def plan_slice(state, lap):
    px, _, pz = state[f"{CAR}#position"]
    yaw = heading(state[f"{CAR}#rotation"])
    vx, _, vz = state[f"{CAR}:Rigidbody.velocity"]
    speed = math.hypot(vx, vz)
    near = min(range(len(LINE)), key=lambda i: (LINE[i][0] - px) ** 2 + (LINE[i][1] - pz) ** 2)
    ahead = int(LOOKAHEAD / 0.5)
    tx, tz, _ = LINE[(near + ahead) % len(LINE)]
    want = math.atan2(tx - px, tz - pz)
    err = (want - yaw + math.pi) % (2 * math.pi) - math.pi
    corner_soon = any(LINE[(near + k) % len(LINE)][2] for k in range(0, int(22 / 0.5)))
    target = CORNER_SPEED if corner_soon else SLOW_STRAIGHT_SPEED if lap == SLOW_LAP else STRAIGHT_SPEED
    drive = "W" if speed < target else ("S" if speed > target + 2.5 else None)
    # share of the slice with a steering key down, by the heading error
    steer = min(SLICE, round(abs(err) / math.radians(20) * SLICE))
    key = "D" if err > 0 else "A"
    slices = []
    if steer:
        slices.append(([k for k in (drive, key) if k], steer))
    if SLICE - steer:
        slices.append(([drive] if drive else [], SLICE - steer))
    return slices


def main():
    sitework = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/app/sitework")
    scenario = header()
    steps = scenario["steps"]
    laps_seen = 0
    for _ in range(2000):
        probe = {"frames": 0, "probe": STATE}
        state = run(sitework, {**scenario, "steps": steps + [probe]})
        if state["Hud:LapTimer.lap"] > laps_seen:
            laps_seen = state["Hud:LapTimer.lap"]
            if laps_seen > 1:
                steps.append({"name": f"lap {laps_seen - 1} done", "frames": 0, "probe": LAP_PROBE})
        print(f"lap {laps_seen}, step {len(steps)}, car at {state[f'{CAR}#position']}", file=sys.stderr, flush=True)
        if state["Hud:LapTimer.finished"]:
            break
        for keys, frames in plan_slice(state, laps_seen):
            if keys:
                steps.append({"hold": keys, "frames": frames})
            else:
                steps.append({"frames": frames})
    else:
        sys.exit("the planner did not finish three laps")
    steps.append({"name": "three laps done: the best lap stored and shown", "hold": ["Space"], "frames": 100,
                  "probe": LAP_PROBE + ["Hud:LapTimer.lap", "Hud:LapTimer.finished", "Hud:LapTimer.bestLap"]})
    steps.append({"name": "back to the menu", "press": "Escape", "frames": 60, "probe": ["scene"]})
    steps.append({"name": "the course again shows the stored best", "release": "Escape", "click": "Canvas/Course",
                  "frames": 300, "probe": ["scene", "text:Hud/Panel/Best", "text:Hud/Panel/Last", "text:Hud/Message/Text"]})
    # merge neighbouring slices with the same keys
    merged = []
    for s in steps:
        last = merged[-1] if merged else None
        if (last and set(s) <= {"hold", "frames"} and set(last) <= {"hold", "frames"}
                and s.get("hold") == last.get("hold")):
            last["frames"] += s["frames"]
        else:
            merged.append(dict(s))
    scenario["steps"] = merged
    OUT.write_text("{\n  \"scene\": \"Course\",\n  \"dt\": %s,\n  \"fixed_dt\": %s,\n  \"steps\": [\n%s\n  ]\n}\n" % (
        DT, DT, ",\n".join("    " + json.dumps(s) for s in merged)))
    print(f"{OUT}: {len(merged)} steps")


if __name__ == "__main__":
    main()
