#!/usr/bin/env python3
"""Writes two scenarios that play later levels to their finish by input alone:

- tests/scenarios/mode_forklift_warehouse.json: Warehouse run on the forklift's keys
  (W, S, A, D, R, F, left Shift): both pallets through the aisle south of the racks and between the
  cones into the zone;
- tests/scenarios/crane_load_trailer.json: Load the trailer on the crane's touch controls: three
  crates slung, swung round the south side and set down on the trailer bed.

A scenario holds input, not a driver, so this script plans it offline: it runs the scenario built so
far with `sitework run`, reads the state, and picks the next short slice of input (steering toward a
waypoint, or holding a crane button until the hook is where it should be). Runs are deterministic, so
the planned file replays exactly. Run it again when the machines' physics change:

    scripts/later-levels-scenarios.py build/app/sitework
"""

import json
import math
import sys
from pathlib import Path

from scenario_run import run_scenario

ROOT = Path(__file__).resolve().parent.parent
SITEWORK = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/app/sitework")


def run(scene, store, steps):
    """Runs the scenario and returns the values of every probe line."""
    lines = run_scenario(SITEWORK, {"scene": scene, "store": store, "steps": steps}, exit_on_error=True)
    return [line["values"] for line in lines]


def merged(steps):
    """Neighbouring key holds with the same keys become one step."""
    out = []
    for s in steps:
        last = out[-1] if out else None
        if (last and set(s) <= {"hold", "frames"} and set(last) <= {"hold", "frames"}
                and s.get("hold") == last.get("hold")):
            last["frames"] += s["frames"]
        else:
            out.append(dict(s))
    return out


def write(path, scene, store, steps):
    text = '{\n  "scene": "%s",\n  "store": %s,\n  "steps": [\n%s\n  ]\n}\n' % (
        scene, json.dumps(store), ",\n".join("    " + json.dumps(s) for s in steps))
    (ROOT / path).write_text(text)
    print(f"{path}: {len(steps)} steps", file=sys.stderr)


class Driver:
    """Plans key slices that steer a vehicle (W / S / A / D) through waypoints."""

    SLICE = 10           # frames per planned slice
    STEER_FULL = 25.0    # heading error in degrees that keeps the steering key down for a whole slice

    def __init__(self, scene, store, body):
        self.scene, self.store, self.body = scene, store, body
        self.steps = []

    def state(self):
        probe = [f"{self.body}#position", f"{self.body}#rotation", f"{self.body}:Rigidbody.velocity"]
        v = run(self.scene, self.store, self.steps + [{"frames": 0, "probe": probe}])[-1]
        x, _, z = v[probe[0]]
        qx, qy, qz, qw = v[probe[1]]
        yaw = math.atan2(2 * (qx * qz + qw * qy), 1 - 2 * (qx * qx + qy * qy))
        vel = v[probe[2]]
        return {"x": x, "z": z, "yaw": yaw, "v": vel[0] * math.sin(yaw) + vel[2] * math.cos(yaw)}

    def add(self, keys, frames):
        self.steps.append({"hold": keys, "frames": frames} if keys else {"frames": frames})

    def halt(self):
        self.add(["LeftShift"], 40)

    def steer_slice(self, err, drive, reverse=False):
        n = min(self.SLICE, round(abs(math.degrees(err)) / self.STEER_FULL * self.SLICE))
        key = ("A" if err > 0 else "D") if reverse else ("D" if err > 0 else "A")
        if n:
            self.add([k for k in (drive, key) if k], n)
        if self.SLICE - n:
            self.add([drive] if drive else [], self.SLICE - n)

    def drive_to(self, tx, tz, reverse=False, speed=2.0, tol=0.6, stop=True):
        """Drives (or reverses) until the body is within tol metres of (tx, tz)."""
        for _ in range(400):
            s = self.state()
            d = math.hypot(tx - s["x"], tz - s["z"])
            if d < tol:
                break
            want = math.atan2(tx - s["x"], tz - s["z"])
            err = (want - s["yaw"] - (math.pi if reverse else 0) + math.pi) % (2 * math.pi) - math.pi
            drive = ("S" if reverse else "W") if abs(s["v"]) < min(speed, 0.6 + d * 0.8) else None
            self.steer_slice(err, drive, reverse)
        else:
            sys.exit(f"the forklift did not reach ({tx}, {tz})")
        if stop:
            self.halt()

    def drive_line(self, lx, lz, hx, hz, until, speed=1.2, look=2.0):
        """Follows the line through (lx, lz) along (hx, hz) until until(state) holds, then stops."""
        for _ in range(400):
            s = self.state()
            if until(s):
                break
            t = (s["x"] - lx) * hx + (s["z"] - lz) * hz + look
            want = math.atan2(lx + hx * t - s["x"], lz + hz * t - s["z"])
            err = (want - s["yaw"] + math.pi) % (2 * math.pi) - math.pi
            self.steer_slice(err, "W" if abs(s["v"]) < speed else None)
        self.halt()


def forklift_warehouse():
    level = "Level4"
    store = {"TruckLevelIDforklift": 4, "TruckLevelNumforklift": 5}
    d = Driver("forklift", store, f"{level}/Forklift")
    d.add([], 30)
    # Pallet1 stands 6 m straight ahead: forks under it, lift, then the aisle between the pallets and
    # the racks, the cone gate at x = 5 and north into the zone's east half
    d.drive_to(-8, -6.2, speed=1.5, tol=0.15)
    d.add(["R"], 60)
    for wp in [(-8, -3), (-5, 0), (3, 0), (6.5, 0.3), (9, 3), (9, 5)]:
        d.drive_to(*wp, tol=0.7, stop=False)
    d.halt()
    first = len(d.steps)
    # forks down, reversed out, round the south side to line up behind Pallet2
    d.add(["F"], 60)
    for x, z, rev in [(8.9, -4, True), (10.5, -9, True), (11.3, -11, True), (6, -12.5, False),
                      (1, -13.3, False), (-2.0, -13.3, False), (-4.2, -11.5, False)]:
        d.drive_to(x, z, reverse=rev, tol=0.7, stop=False)
    d.halt()
    second = len(d.steps)
    d.drive_line(-4, -4, 0, 1, lambda s: s["z"] >= -6.2)
    d.add(["R"], 60)
    for wp in [(-4, -3.5), (-1.5, -0.2), (3, 0), (5.5, 0.2), (7.3, 3), (7.3, 5)]:
        d.drive_to(*wp, tol=0.7, stop=False)
    d.halt()

    probe = [f"{level}/Zone:kargo.sayi", f"{level}/Pallet1#position", f"{level}/Pallet2#position",
             f"{level}/Manager:ParkingManager.CollisionCount", f"active:{level}/Menus/FinishMenu"]
    a, b, c = merged(d.steps[1:first]), merged(d.steps[first:second]), merged(d.steps[second:])
    a[0]["name"] = ("Pallet1: W up to it, Forks up (R), on the keys through the aisle south of the racks, "
                    "between the cones, into the zone")
    b[0]["name"] = "Forks down (F), reversed out, round the south side to line up behind Pallet2"
    c[0]["name"] = ("Pallet2: W straight under it, Forks up, the same aisle into the zone beside Pallet1: "
                    "the second finishes")
    steps = ([{"name": "the stored index opens the warehouse run with its clock", "frames": 30,
               "probe": [f"active:{level}", f"text:{level}/Hints/Panel/Text", f"active:{level}/Menus/TimeDownMenu",
                         f"text:{level}/Menus/TimeDownMenu/CountdownDisplay"]}]
             + a + [{"name": "Pallet1 counted, no hit", "frames": 0, "probe": probe}] + b + c
             + [{"name": "finished with time to spare, no hit", "frames": 0,
                 "probe": probe + [f"text:{level}/Menus/TimeDownMenu/CountdownDisplay",
                                   f"text:{level}/Menus/FinishMenu/FinishScoreText"]},
                {"name": "continue opens High rack", "click": f"{level}/Menus/FinishMenu/SuccessPanel/Continue",
                 "frames": 2, "probe": ["store:int:TruckLevelIDforklift", "store:int:TruckLevelNumforklift",
                                        "active:Level4", "active:Level5"]}])
    write("tests/scenarios/mode_forklift_warehouse.json", "forklift", store, steps)


def crane_load_trailer():
    level = "Level3"
    store = {"TruckLevelIDvinc": 3, "TruckLevelNumvinc": 4}
    pad = f"{level}/Rig/Controls/CranePad/"
    sling = f"{level}/Rig/Controls/TopBar/Sling"
    hook = f"{level}/Rig/Vehicle/Carrier/HookBlock#position"
    crates = [f"{level}/Crate{i}#position" for i in (1, 2, 3)]
    zone = f"{level}/TrailerZone:kargo.sayi"
    state = ([hook] + crates + [f"active:{level}/Hints/SlingCrate{i}" for i in (1, 2, 3)]
             + [zone, f"{level}/Manager:ParkingManager.CollisionCount", f"active:{level}/Menus/FinishMenu"])
    steps = [
        {"name": "load the trailer opens with its clock", "frames": 2,
         "probe": [f"active:{level}", f"text:{level}/Hints/Panel/Text", f"active:{level}/Menus/TimeDownMenu"]},
        {"name": "engine, then crane mode", "click": f"{level}/Rig/Vehicle/Hud/StartCraneButton", "frames": 60},
        {"click": f"{level}/Rig/Vehicle/Hud/CraneOnButton", "frames": 2},
        {"pointer_down": pad + "BeamsOut", "frames": 120, "name": "beams out"},
        {"pointer_up": pad + "BeamsOut", "frames": 30},
        {"pointer_down": pad + "JacksDown", "frames": 120, "name": "jacks down"},
        {"pointer_up": pad + "JacksDown", "frames": 30},
        {"name": "hook: release", "pointer_down": f"{level}/Rig/Controls/TopBar/Hook", "frames": 2},
        {"pointer_up": f"{level}/Rig/Controls/TopBar/Hook", "frames": 30}]

    def hold(button, frames, name, after=30):
        steps.append({"pointer_down": pad + button, "frames": frames, "name": name})
        steps.append({"pointer_up": pad + button, "frames": after})

    def hold_until(button, cond, name, after=30, chunk=5, most=3000):
        """Holds the button for the chunks up to the first whose probe meets cond."""
        trial = [{"pointer_down": pad + button, "frames": 1}] + [
            {"frames": chunk, "probe": state} for _ in range(most // chunk)]
        lines = run("vinc", store, steps + trial)[-(most // chunk):]
        n = next((i for i, v in enumerate(lines) if cond(v)), None)
        if n is None:
            sys.exit(f"{name}: never reached")
        hold(button, (n + 1) * chunk + 1, name, after)

    def near(v, key, tol):
        return math.hypot(v[hook][0] - v[key][0], v[hook][2] - v[key][2]) < tol

    probe = [zone] + crates + [f"{level}/Crate{i}:Rigidbody.isKinematic" for i in (1, 2, 3)] + [
        f"{level}/Manager:ParkingManager.CollisionCount", f"active:{level}/Menus/FinishMenu",
        f"text:{level}/Menus/FinishMenu/FinishScoreText", f"text:{level}/Menus/TimeDownMenu/CountdownDisplay"]
    # the slew axis is 3 m behind the carrier's middle, so the hook reaches the bed's middle (x = -7)
    # near z = -3; each crate is set down a little further along the bed than the one before
    for i, on_bed in enumerate([lambda z: -5.2 < z < -1, lambda z: z > -3.6, lambda z: z > -2.0]):
        n = i + 1
        hold_until("SlewRight" if i == 0 else "SlewLeft", lambda v: near(v, crates[i], 0.45 if i else 0.25),
                   f"slew over crate {n}")
        hold_until("HookDown", lambda v: v[f"active:{level}/Hints/SlingCrate{n}"],
                   f"hook down onto crate {n}: its Sling prompt shows", after=60)
        steps.append({"name": f"sling crate {n}", "click": f"{level}/Hints/SlingCrate{n}", "frames": 5})
        hold("HookUp", 150, "hoist")
        hold("BoomUp", 250, "boom up: the crate clears the others and the rails")
        hold_until("SlewRight", lambda v: v[hook][0] < -6.5 and on_bed(v[hook][2]),
                   "slew right round the south side over the trailer bed", after=150)
        hold_until("TeleOut", lambda v: v[hook][0] < -7.0, "Tele out: the crate over the middle of the bed",
                   after=150)
        hold_until("HookDown", lambda v: v[zone] >= n, f"Hook dn: crate {n} set down on the bed, counted")
        if n == 3:
            break
        steps.append({"name": f"crate {n} counted on the bed, no finish yet", "frames": 0, "probe": probe})
        steps.append({"name": f"Sling lets crate {n} go", "pointer_down": sling, "frames": 2})
        steps.append({"pointer_up": sling, "frames": 10})
        hold("HookUp", 150, "hook up")
        hold("TeleIn", 201, "telescope in")
        hold("BoomDown", 250, "boom down")
    steps.append({"name": "the third crate finishes the level with time to spare, no hit", "frames": 0,
                  "probe": probe})
    steps.append({"name": "continue opens truck parking", "click": f"{level}/Menus/FinishMenu/SuccessPanel/Continue",
                  "frames": 2, "probe": ["store:int:TruckLevelIDvinc", "store:int:TruckLevelNumvinc",
                                         "active:Level3", "active:Level4"]})
    write("tests/scenarios/crane_load_trailer.json", "vinc", store, steps)


if __name__ == "__main__":
    forklift_warehouse()
    crane_load_trailer()
