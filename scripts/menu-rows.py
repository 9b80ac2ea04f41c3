#!/usr/bin/env python3
"""Rebuilds the level rows of the main menu (content/scenes/giris.json) from the level names of the
scene list (content/resources/SceneLoaderManager.json, each mode entry's "Levels").

Row i of a mode opens level index i through the loading screen when the mode's scene has a level
object at that index; otherwise the row stays locked and says the level is coming. The rows are
tiles in two columns, so each stays a good touch target while the card leaves the machine on show
above it. Run it again
whenever a mode gains levels or its names change:  scripts/menu-rows.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MENU = ROOT / "content/scenes/giris.json"
SCENE_LIST = ROOT / "content/resources/SceneLoaderManager.json"

# Card object, scene, loading-screen select method.
CARDS = [("Crane", "vinc", "SelectLevelvinc"), ("Forklift", "forklift", "SelectLevelForklift"),
         ("Tractor", "traktor", "SelectLevelTraktor"), ("Dozer", "dozer", "SelectLevel")]
ROW_TOP, ROW_BOTTOM, ROW_GAP = 0.995, 0.005, 0.025  # vertical extent of the tiles and the gap between tile rows
COLUMNS, COLUMN_GAP = 2, 0.03


def dump(v, ind=0):
    """The scene files' layout: objects spread over lines, each component on one line."""
    sp = "  " * ind
    if isinstance(v, dict):
        if "type" in v and set(v.keys()) <= {"type", "fields"}:
            return json.dumps(v, ensure_ascii=False)
        items = []
        for k, x in v.items():
            if k == "overrides":
                inner = ",\n".join(f"{sp}    {json.dumps(a)}: {json.dumps(b, ensure_ascii=False)}" for a, b in x.items())
                items.append(f"{sp}  {json.dumps(k)}: {{\n{inner}\n{sp}  }}")
            elif k == "transform" or not isinstance(x, (dict, list)):
                items.append(f"{sp}  {json.dumps(k)}: {json.dumps(x, ensure_ascii=False)}")
            else:
                items.append(f"{sp}  {json.dumps(k)}: {dump(x, ind + 1)}")
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        return "[\n" + ",\n".join(sp + "  " + dump(x, ind + 1) for x in v) + "\n" + sp + "]"
    return json.dumps(v, ensure_ascii=False)


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    raise SystemExit(f"{MENU}: no child {name!r} under {obj.get('name')!r}")


def component(obj, type_name):
    for c in obj.get("components", []):
        if c["type"] == type_name:
            return c
    raise SystemExit(f"{MENU}: no {type_name} on {obj.get('name')!r}")


def built_levels(scene):
    """Number of level objects the mode scene's activator lists."""
    data = json.loads((ROOT / "content/scenes" / f"{scene}.json").read_text())
    for o in data["objects"]:
        for c in o.get("components", []):
            if c["type"].startswith("LevelLoader"):
                return len(c["fields"]["Levels"])
    raise SystemExit(f"content/scenes/{scene}.json: no level activator")


def rect(obj, a_min, a_max):
    component(obj, "RectTransform")["fields"].update({"anchorMin": a_min, "anchorMax": a_max})


def make_row(template, card, scene, select, index, name, live, count):
    row = json.loads(json.dumps(template))
    row["name"] = f"Level{index}"
    rows = (count + COLUMNS - 1) // COLUMNS
    height = (ROW_TOP - ROW_BOTTOM - ROW_GAP * (rows - 1)) / rows
    width = (1.0 - COLUMN_GAP * (COLUMNS - 1)) / COLUMNS
    top = ROW_TOP - (index // COLUMNS) * (height + ROW_GAP)
    left = (index % COLUMNS) * (width + COLUMN_GAP)
    rect(row, [round(left, 4), round(top - height, 4)], [round(left + width, 4), round(top, 4)])
    button = component(row, "Button")
    if live:
        button["fields"] = {"on_click": [
            {"call": f"Canvas/Loader:vo_SceneLoader.{select}", "args": [index]},
            {"call": "Menu:MenuFeedback.levelRow", "args": [scene, index, name]}]}
    else:
        button["fields"] = {"on_click": {"call": "Menu:MenuFeedback.comingSoon", "args": [name]}}
    # A tile: number and name on the upper line, the stars and best time below.
    number, title, best = child(row, "Number"), child(row, "Name"), child(row, "BestTime")
    component(number, "Text")["fields"].update({"text": str(index + 1), "fontSize": 18})
    rect(number, [0.0, 0.48], [0.17, 1.0])
    component(title, "Text")["fields"].update({"text": name, "fontSize": 13})
    rect(title, [0.17, 0.48], [0.99, 1.0])
    component(best, "Text")["fields"]["fontSize"] = 12
    rect(best, [0.5, 0.04], [0.77, 0.48])
    for i in range(3):
        x0 = 0.05 + i * 0.15
        for star in (f"StarEmpty{i + 1}", f"Star{i + 1}"):
            rect(child(row, star), [round(x0, 4), 0.06], [round(x0 + 0.13, 4), 0.46])
    kids = [c for c in row["children"] if c["name"] not in ("Lock", "Coming", "Open")]
    if live:
        kids.append({"name": "Open", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.88, 0.26], "anchorMax": [0.88, 0.26], "sizeDelta": [22, 22]}},
            {"type": "Image", "fields": {"color": [255, 196, 32, 220], "sprite": "play", "raycastTarget": False}}]})
    if index > 0:
        kids.append(json.loads(json.dumps(template_lock)))
    if not live:
        kids.append({"name": "Coming", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.6, 0.5], "anchorMax": [0.97, 1.0], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "coming soon", "fontSize": 11, "color": [255, 196, 32],
                                         "alignment": "MiddleRight", "raycastTarget": False}}]})
    row["children"] = kids
    return row


menu = json.loads(MENU.read_text())
entries = {e["SceneName"]: e for e in json.loads(SCENE_LIST.read_text())["fields"]["List"]}
canvas = next(o for o in menu["objects"] if o["name"] == "Canvas")
cards = child(canvas, "Cards")
template_row = child(child(child(cards, "Crane"), "Levels"), "Level1")
template_lock = child(template_row, "Lock")
rect(child(template_lock, "Padlock"), [0.88, 0.26], [0.88, 0.26])
component(child(template_lock, "Padlock"), "RectTransform")["fields"]["sizeDelta"] = [24, 24]
coming_report = []
for card_name, scene, select in CARDS:
    card = child(cards, card_name)
    levels = child(card, "Levels")
    names = entries[scene].get("Levels", [])
    count = built_levels(scene)
    levels["children"] = [make_row(template_row, card_name, scene, select, i, n, i < count, len(names)) for i, n in enumerate(names)]
    coming_report += [f"{scene} {i}" for i in range(count, len(names))]
    base = f"Canvas/Cards/{card_name}/Levels/Level"
    lists = next(c for c in card["components"] if c["type"].startswith("LevelSelect"))["fields"]
    lists["Locks"] = [{"ref": f"{base}{i}/Lock"} for i in range(1, len(names))]
    for k in ("star1Level", "star2Level", "star3Level"):
        lists[k] = [{"ref": f"{base}{i}/Star{k[4]}"} for i in range(len(names))]
    lists["bestTime"] = [{"ref": f"{base}{i}/BestTime", "component": "Text"} for i in range(len(names))]
MENU.write_text(dump(menu) + "\n")
print("rows still coming:", ", ".join(coming_report) or "none")
