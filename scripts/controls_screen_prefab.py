#!/usr/bin/env python3
"""Writes content/prefabs/controls_screen.json: the controls screen's widgets (a page title with
previous / next, a fixed number of rows of control, keyboard key and pad button, a status line,
the Swap / Keep choice of a clash, Reset and Close). Run it again after changing the layout."""
import json
import pathlib

ROWS = 12
ROW_TOP = 140      # UI units above the centre of a 1280 x 720 canvas
ROW_STEP = 34
WHITE = [255, 255, 255, 255]
DARK = [30, 30, 30, 255]


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}}


def text(name, x, y, w, h, value, size=18, color=WHITE, align="MiddleCenter"):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}}]}


def button(name, x, y, w, h, caption, calls, size=18):
    return {"name": name, "components": [
        rect(x, y, w, h),
        {"type": "Image", "fields": {"sprite": "button", "color": WHITE, "raycastTarget": True}},
        {"type": "Button", "fields": {"on_click": calls}}],
        "children": [text("Label", 0, 0, w, h, caption, size, DARK)]}


def call(method, *args):
    entry = {"call": ":ControlsScreen." + method}
    if args:
        entry["args"] = list(args)
    return [entry]


def row(i):
    y = ROW_TOP - i * ROW_STEP
    return {"name": f"Row{i}", "components": [rect(0, y, 1000, ROW_STEP - 4)], "children": [
        text("Label", -260, 0, 440, ROW_STEP - 4, "", 18, WHITE, "MiddleLeft"),
        button("Key", 90, 0, 220, ROW_STEP - 6, "", call("RebindKey", i), 16),
        button("Pad", 340, 0, 240, ROW_STEP - 6, "", call("RebindPad", i), 16)]}


# The panel covers the whole screen and takes every pointer, so nothing behind it is reached.
panel = {"name": "Panel", "active": False, "components": [
    rect(0, 0, 2560, 1440), {"type": "Image", "fields": {"color": [22, 26, 32, 255], "raycastTarget": True}}], "children": [
    # The top 100 units stay clear: a banner advert may sit there, above every canvas.
    button("Previous", -330, 222, 64, 44, "<", call("PreviousPage"), 24),
    text("PageTitle", 0, 222, 560, 44, "", 26),
    button("Next", 330, 222, 64, 44, ">", call("NextPage"), 24),
    text("ControlHeader", -260, 178, 440, 30, "Control", 16, [180, 190, 200, 255], "MiddleLeft"),
    text("KeyHeader", 90, 178, 220, 30, "Keyboard", 16, [180, 190, 200, 255]),
    text("PadHeader", 340, 178, 240, 30, "Game controller", 16, [180, 190, 200, 255]),
    *[row(i) for i in range(ROWS)],
    text("Status", 0, -266, 1100, 32, "", 18, [255, 220, 120, 255]),
    {"name": "Clash", "active": False, "components": [rect(0, -312, 400, 48)], "children": [
        button("Swap", -80, 0, 140, 42, "Swap", call("Swap")),
        button("Keep", 80, 0, 140, 42, "Keep", call("Keep"))]},
    button("Reset", -420, -312, 200, 42, "Reset page", call("ResetPage")),
    button("Close", 420, -312, 200, 42, "Close  Esc", call("Close")),
]}


def refs(fmt, component=None):
    out = []
    for i in range(ROWS):
        r = {"ref": fmt.format(i)}
        if component:
            r["component"] = component
        out.append(r)
    return out


prefab = {"name": "ControlsScreen", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": 40}},
    {"type": "ControlsScreen", "fields": {
        "panel": {"ref": "Panel"},
        "pageTitle": {"ref": "Panel/PageTitle", "component": "Text"},
        "status": {"ref": "Panel/Status", "component": "Text"},
        "clashChoice": {"ref": "Panel/Clash"},
        "rows": refs("Panel/Row{}"),
        "rowLabels": refs("Panel/Row{}/Label", "Text"),
        "rowKeys": refs("Panel/Row{}/Key/Label", "Text"),
        "rowPads": refs("Panel/Row{}/Pad/Label", "Text"),
        "rowPadButtons": refs("Panel/Row{}/Pad"),
        "keyHeader": {"ref": "Panel/KeyHeader", "component": "Text"},
        "padHeader": {"ref": "Panel/PadHeader", "component": "Text"}}}],
    "children": [panel]}

out = pathlib.Path(__file__).resolve().parent.parent / "content" / "prefabs" / "controls_screen.json"
out.write_text(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n")
