#!/usr/bin/env python3
"""Writes content/scenes/Garage.json, the garage screen: a turntable with the four modes' display
models and the panels of VehicleSelect (machines, paint, upgrades, parts, plate and avatar).

Run from the repository root after changing the layout:  scripts/garage-scene.py
"""
import json
import pathlib

SCENE = pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes" / "Garage.json"
SELECT = "Garage:VehicleSelect"
PALETTE = [0xF0B414, 0xC8281E, 0xE06414, 0x2D8C32, 0x1E50B4, 0xECECE8, 0x282828, 0x808488, 0x6E3CA0, 0x3CB4C8]
MODES = [("Crane", "show_crane"), ("Forklift", "show_forklift"), ("Tractor", "show_tractor"),
         ("Loader", "show_loader")]
UPGRADES = ["Engine", "Speed", "Brakes"]
PARTS = ["Rims", "Exhaust", "Guard", "Horn", "Roof"]
WHITE = [245, 245, 245]
BUTTON = [90, 100, 118]
PANEL = [0, 0, 0, 120]


def rect(a_min, a_max):
    return {"type": "RectTransform", "fields": {"anchorMin": a_min, "anchorMax": a_max, "sizeDelta": [0, 0]}}


def text(name, a_min, a_max, value, size=16, align="MiddleLeft", color=WHITE):
    return {"name": name, "components": [rect(a_min, a_max), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}}]}


def label(value, size=15):
    return text("Label", [0, 0], [1, 1], value, size, "MiddleCenter")


def button(name, a_min, a_max, caption, on_click, args=None, color=BUTTON, size=15):
    binding = {"on_click": on_click}
    if args is not None:
        binding = {"on_click": [{"call": on_click, "args": args}]}
    return {"name": name, "components": [
        rect(a_min, a_max), {"type": "Image", "fields": {"color": color, "sprite": "button"}},
        {"type": "Button", "fields": binding}], "children": [label(caption, size)]}


def slider(name, a_min, a_max, low, high, value):
    path = "Canvas/Machine/" + name
    return {"name": name, "components": [
        rect(a_min, a_max), {"type": "Image", "fields": {"color": [60, 66, 78], "sprite": "panel"}},
        {"type": "Slider", "fields": {"minValue": low, "maxValue": high, "value": value,
                                      "fillRect": {"ref": path + "/Fill", "component": "RectTransform"}}}],
        "children": [{"name": "Fill", "components": [rect([0, 0], [0, 1]), {"type": "Image", "fields": {
            "color": [255, 200, 60], "raycastTarget": False}}]}]}


def panel(name, a_min, a_max, children):
    return {"name": name, "components": [rect(a_min, a_max), {"type": "Image", "fields": {
        "color": PANEL, "sprite": "panel", "raycastTarget": False}}], "children": children}


def rgb(c):
    return [(c >> 16) & 255, (c >> 8) & 255, c & 255]


def entry(name, a_min, a_max, placeholder, submit, max_length):
    """A one-line InputField; its end of edit (Return, Escape, or the focus moving away) calls submit."""
    path = "Canvas/Bottom/" + name
    return {"name": name, "components": [
        rect(a_min, a_max), {"type": "Image", "fields": {"color": [235, 235, 235], "sprite": "button"}},
        {"type": "InputField", "fields": {"textComponent": {"ref": path + "/Value", "component": "Text"},
                                          "placeholder": {"ref": path + "/Placeholder", "component": "Text"},
                                          "characterLimit": max_length,
                                          "on_end_edit": SELECT + "." + submit}}],
        "children": [text("Value", [0.03, 0], [0.97, 1], "", 15, "MiddleLeft", [40, 40, 40]),
                     text("Placeholder", [0.03, 0], [0.97, 1], placeholder, 15, "MiddleLeft", [120, 120, 120])]}


def swatches(row, y0, y1, method):
    out = [text(row + "Caption", [0.03, y0], [0.3, y1], "Body colour" if method == "BodyColour" else "Second colour", 14)]
    for i, c in enumerate(PALETTE):
        x0 = 0.31 + i * 0.067
        out.append(button(f"{row}{i}", [x0, y0], [x0 + 0.06, y1], "", SELECT + "." + method, [i], rgb(c) + [255]))
    return out


def canvas():
    top = panel("Top", [0.0, 0.92], [1.0, 1.0], [
        text("Title", [0.01, 0], [0.2, 1], "Garage", 26, "MiddleLeft"),
        text("Coins", [0.22, 0], [0.45, 1], "Coins: 0", 20, "MiddleLeft", [255, 225, 140]),
        button("Back", [0.88, 0.12], [0.99, 0.88], "Back to menu", SELECT + ".Back"),
    ] + [button(f"Mode{i}", [0.46 + i * 0.1, 0.12], [0.55 + i * 0.1, 0.88], name, SELECT + ".ShowMode", [i])
         for i, (name, _) in enumerate(MODES)])
    left = panel("Machine", [0.0, 0.3], [0.3, 0.91], [
        text("Name", [0.03, 0.86], [0.97, 0.98], "", 18),
        button("Prev", [0.03, 0.72], [0.48, 0.84], "< Previous", SELECT + ".PrevMachine"),
        button("Next", [0.52, 0.72], [0.97, 0.84], "Next >", SELECT + ".NextMachine"),
        text("Numbers", [0.05, 0.52], [0.97, 0.7], "", 16, "UpperLeft"),
        {"name": "PickerSwatch", "components": [rect([0.03, 0.395], [0.15, 0.5]), {"type": "Image", "fields": {
            "color": [255, 0, 0], "sprite": "button", "raycastTarget": False}}]},
        slider("Hue", [0.18, 0.455], [0.97, 0.5], 0, 360, 200),
        slider("Shade", [0.18, 0.395], [0.97, 0.44], 0, 1, 0.5),
        button("PaintBody", [0.03, 0.3], [0.48, 0.38], "Paint body", SELECT + ".PickedBodyColour", size=14),
        button("PaintSecond", [0.52, 0.3], [0.97, 0.38], "Paint second", SELECT + ".PickedSecondColour", size=14),
        button("Buy", [0.03, 0.16], [0.97, 0.28], "", SELECT + ".Buy", color=[60, 120, 70]),
        button("Choose", [0.03, 0.02], [0.97, 0.14], "", SELECT + ".Choose"),
    ])
    for b in left["children"]:
        if b["name"] in ("Buy", "Choose"):
            b["children"][0]["components"][1]["fields"]["text"] = ""
    paint = panel("Paint", [0.7, 0.72], [1.0, 0.91], swatches("Body", 0.52, 0.94, "BodyColour") +
                  swatches("Second", 0.06, 0.48, "SecondColour"))
    upgrades = panel("Upgrades", [0.7, 0.5], [1.0, 0.71], [
        button(f"Upgrade{i}", [0.03, 0.69 - i * 0.32], [0.97, 0.97 - i * 0.32], "", SELECT + ".BuyUpgrade", [i], size=14)
        for i in range(3)])
    parts = panel("Parts", [0.7, 0.18], [1.0, 0.49], [])
    for i, name in enumerate(PARTS):
        y1 = 0.97 - i * 0.195
        parts["children"].append(button(f"Part{i}", [0.03, y1 - 0.17], [0.74, y1], name, SELECT + ".NextPart", [i], size=14))
        parts["children"].append(button(f"Fit{i}", [0.76, y1 - 0.17], [0.97, y1], "Fit", SELECT + ".FitPart", [i],
                                        color=[60, 120, 70], size=14))
    bottom = panel("Bottom", [0.0, 0.0], [1.0, 0.17], [
        text("PlateCaption", [0.01, 0.55], [0.12, 0.95], "Plate text", 14),
        entry("PlateEntry", [0.12, 0.55], [0.3, 0.95], "Type the plate, Enter", "PlateTextFromEntry", 10),
        text("PlateFileCaption", [0.31, 0.55], [0.42, 0.95], "Plate picture", 14),
        entry("PlateFileEntry", [0.42, 0.55], [0.78, 0.95], "Path of a PNG or JPEG (or drop it here), Enter",
              "PlatePictureFromEntry", 240),
        text("AvatarFileCaption", [0.31, 0.08], [0.42, 0.48], "Avatar picture", 14),
        entry("AvatarFileEntry", [0.42, 0.08], [0.78, 0.48], "Path of a PNG or JPEG (or drop it here), Enter",
              "AvatarFromEntry", 240),
        text("Plate", [0.01, 0.08], [0.3, 0.48], "", 15),
        {"name": "PlatePicture", "components": [rect([0.8, 0.1], [0.88, 0.9]),
                                                {"type": "RawImage", "fields": {"raycastTarget": False}}]},
        {"name": "AvatarPicture", "components": [rect([0.9, 0.1], [0.99, 0.9]),
                                                 {"type": "RawImage", "fields": {"raycastTarget": False}}]},
    ])
    message = text("Message", [0.31, 0.18], [0.69, 0.28], "", 16, "MiddleCenter", [255, 225, 140])
    return {"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [top, left, paint, upgrades, parts, bottom, message]}


def ref(path, component="Text"):
    return {"ref": path, "component": component}


def scene():
    stands = [{"prefab": prefab, "name": name, "active": i == 0} for i, (name, prefab) in enumerate(MODES)]
    select = {"type": "VehicleSelect", "fields": {
        "stands": [{"ref": "Turntable/" + name} for name, _ in MODES],
        "TitleText": ref("Canvas/Machine/Name"), "NumbersText": ref("Canvas/Machine/Numbers"),
        "CoinsText": ref("Canvas/Top/Coins"), "MessageText": ref("Canvas/Message"),
        "BuyLabel": ref("Canvas/Machine/Buy/Label"), "ChooseLabel": ref("Canvas/Machine/Choose/Label"),
        "UpgradeLabels": [ref(f"Canvas/Upgrades/Upgrade{i}/Label") for i in range(3)],
        "PartLabels": [ref(f"Canvas/Parts/Part{i}/Label") for i in range(5)],
        "PartButtons": [{"ref": f"Canvas/Parts/Part{i}"} for i in range(5)],
        "FitButtons": [{"ref": f"Canvas/Parts/Fit{i}"} for i in range(5)], "PlateLabel": ref("Canvas/Bottom/Plate"),
        "plateEntry": ref("Canvas/Bottom/PlateEntry", "InputField"),
        "plateFileEntry": ref("Canvas/Bottom/PlateFileEntry", "InputField"),
        "avatarFileEntry": ref("Canvas/Bottom/AvatarFileEntry", "InputField"),
        "PlatePicture": ref("Canvas/Bottom/PlatePicture", "RawImage"),
        "AvatarPicture": ref("Canvas/Bottom/AvatarPicture", "RawImage"),
        "hueSlider": ref("Canvas/Machine/Hue", "Slider"), "shadeSlider": ref("Canvas/Machine/Shade", "Slider"),
        "pickerSwatch": ref("Canvas/Machine/PickerSwatch", "Image")}}
    return {"objects": [
        {"name": "Camera", "transform": {"position": [0, 6.5, -19], "rotation": [14, 0, 0]},
         "components": [{"type": "Camera", "fields": {"clearToSky": True, "fieldOfView": 55}}]},
        {"name": "Sun", "transform": {"rotation": [45, -30, 0]}, "components": [{"type": "Light", "fields": {
            "type": "Directional", "color": [255, 244, 224, 255], "intensity": 1.1, "shadows": True}}]},
        {"name": "Floor", "transform": {"position": [0, -0.05, 10], "scale": [120, 0.1, 120]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": "concrete",
                                                             "textureTiling": [30, 30]}}]},
        {"name": "Plinth", "transform": {"position": [0, 0.0, 0], "scale": [14, 0.1, 14]},
         "components": [{"type": "MeshRenderer", "fields": {"meshName": "roundCylinder", "material": "steelDark"}}]},
        {"name": "Turntable", "transform": {"position": [0, 0.05, 0], "rotation": [0, 150, 0]},
         "components": [{"type": "Rotator", "fields": {"dir": [0, 1, 0], "speed": 12}}], "children": stands},
        {"name": "Garage", "components": [select, {"type": "AudioSource", "fields": {"volume": 0.7, "spatialBlend": 0.0}},
                                          {"type": "ButtonSounds", "fields": {"clip": "click", "volume": 0.7}}]},
        canvas(),
    ]}


SCENE.write_text(json.dumps(scene(), indent=1) + "\n")
