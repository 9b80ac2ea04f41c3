#!/usr/bin/env python3
"""Plays the first crane level with the mouse only, as a new player would: real X pointer events
(xdotool) on a real window under Xvfb. It finds the buttons through the game's own --ui-dump file,
works the crane until the crate lies on the pad, presses Continue and checks that level 1 opens.

usage: crane_mouse_play.py SITEWORK WIDTH HEIGHT [SHOTS_DIR]
Needs DISPLAY (run it under xvfb-run) and xdotool. With SHOTS_DIR (and ImageMagick's import) it
saves the pictures of docs/controls.md there: driving, crane mode and the finish menu.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def main():
    sitework, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    work = tempfile.mkdtemp(prefix="crane_mouse_")
    dump = os.path.join(work, "ui.json")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", XDG_DATA_HOME=work, XDG_CONFIG_HOME=work)
    game = subprocess.Popen([sitework, "--scene", "vinc", "--level", "0", "--store", os.path.join(work, "progress.db"),
                             "--ui-dump", dump, "--window-size", "%dx%d" % (width, height)],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        play(game, dump, height, shots)
        print("crane level 0 finished with the mouse at %dx%d; level 1 is open" % (width, height))
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except Exception as e:  # noqa: BLE001 - the message is the test's report
        shot = os.path.join(work, "failed.png")
        subprocess.run(["import", "-window", "root", shot], stderr=subprocess.DEVNULL)
        print("FAILED at %dx%d: %s (screen: %s)" % (width, height, e, shot))
        return 1
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()


def read(dump):
    try:
        with open(dump) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def wait_for(game, dump, what, test, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if game.poll() is not None:
            raise RuntimeError("the game exited (%s): %s" % (game.returncode, game.stderr.read().decode()[-2000:]))
        d = read(dump)
        if d and test(d):
            return d
        time.sleep(0.1)
    d = read(dump)
    slew = text_of(d, "Level0/Rig/Vehicle/Carrier/CranePanel/SlewText") if d else None
    raise RuntimeError("timed out waiting for %s (slew panel reads %s)" % (what, slew))


def widget(d, path):
    for w in d["widgets"]:
        if w["path"] == path:
            return w
    return None


def shown(path):
    return lambda d: widget(d, path) is not None and widget(d, path)["input"]


def text_of(d, path):
    w = widget(d, path)
    return w["text"] if w else None


class Pointer:
    def __init__(self, window, height):
        self.window = window
        self.height = height

    def at(self, w):
        x, y, ww, hh = w["rect"]
        return int(x + ww / 2), int(self.height - (y + hh / 2))

    def move(self, w):
        x, y = self.at(w)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)], check=True)

    def click(self, w):
        self.move(w)
        subprocess.run(["xdotool", "click", "1"], check=True)

    def down(self, w):
        self.move(w)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)

    def up(self):
        subprocess.run(["xdotool", "mouseup", "1"], check=True)


def shoot(shots, name):
    if shots:
        time.sleep(1.0)
        subprocess.run(["import", "-window", "root", os.path.join(shots, name)], check=True)


def play(game, dump, height, shots):
    p = "Level0/Rig/"
    d = wait_for(game, dump, "the level to show its controls", shown(p + "Vehicle/Hud/StartCraneButton"), 120)
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "Sitework"], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    ptr = Pointer(window, height)

    def press(path, until=None, seconds=None, limit=90):
        d = wait_for(game, dump, path, shown(path), 30)
        ptr.down(widget(d, path))
        try:
            if until:
                wait_for(game, dump, "%s to act" % path, until, limit)
            else:
                time.sleep(seconds)
        finally:
            ptr.up()

    def click(path, limit=30):
        d = wait_for(game, dump, path, shown(path), limit)
        ptr.click(widget(d, path))

    def slew_reads(low, high):
        def test(d):
            t = text_of(d, p + "Vehicle/Carrier/CranePanel/SlewText")
            try:
                return low <= int(t) <= high
            except (TypeError, ValueError):
                return False
        return test

    click(p + "Vehicle/Hud/StartCraneButton")
    wait_for(game, dump, "the engine to run", shown(p + "Vehicle/Hud/CraneOnButton"), 30)
    shoot(shots, "crane_hud_driving.png")
    click(p + "Vehicle/Hud/CraneOnButton", 30)
    press(p + "Controls/CranePad/BeamsOut", seconds=2.5)
    press(p + "Controls/CranePad/JacksDown", seconds=2.5)
    click(p + "Controls/TopBar/Hook")
    wait_for(game, dump, "the hook to hang", shown(p + "Controls/CranePad/HookDown"), 30)
    shoot(shots, "crane_hud_crane_mode.png")
    press(p + "Controls/CranePad/SlewRight", until=slew_reads(-95, -88), limit=120)
    if not shown("Level0/Hints/SlingCrate")(read(dump) or {"widgets": []}):
        press(p + "Controls/CranePad/HookDown", until=shown("Level0/Hints/SlingCrate"), limit=15)
    click("Level0/Hints/SlingCrate", 30)
    wait_for(game, dump, "the crate to be slung", lambda d: widget(d, "Level0/Hints/SlingCrate") is None, 30)
    press(p + "Controls/CranePad/HookUp", seconds=2.0)
    press(p + "Controls/CranePad/BoomUp", seconds=5.0)
    press(p + "Controls/CranePad/SlewLeft", until=slew_reads(88, 95), limit=180)
    press(p + "Controls/CranePad/HookDown", until=shown("Level0/Menus/FinishMenu/SuccessPanel/Continue"), limit=30)
    shoot(shots, "crane_hud_finish.png")
    click("Level0/Menus/FinishMenu/SuccessPanel/Continue")
    wait_for(game, dump, "level 1 to open", lambda d: any(w["path"].startswith("Level1/") for w in d["widgets"]), 120)


if __name__ == "__main__":
    sys.exit(main())
