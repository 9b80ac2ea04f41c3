#!/usr/bin/env python3
"""Writes the main menu's display models: copies of the machine prefabs that keep only what is
drawn (objects, transforms and MeshRenderers) and drop physics, controls, sounds and HUDs, so the
menu can show and turn the machines without them driving, falling or drawing their panels.

Run from the repository root after changing a machine's meshes:  scripts/showroom-prefabs.py
"""
import json
import pathlib

PREFABS = pathlib.Path(__file__).resolve().parent.parent / "content" / "prefabs"
MACHINES = {"crane_carrier": "show_crane", "forklift": "show_forklift", "tractor": "show_tractor",
            "loader_backhoe": "show_loader"}
UI = {"Canvas", "RectTransform"}


def strip(obj):
    """The drawn part of obj, or None when nothing below it is drawn."""
    kinds = {c.get("type") for c in obj.get("components", [])}
    if kinds & UI:
        return None
    out = {"name": obj["name"]}
    if "transform" in obj:
        out["transform"] = obj["transform"]
    renderers = [c for c in obj.get("components", []) if c.get("type") == "MeshRenderer"]
    if renderers:
        out["components"] = renderers
    children = [c for c in (strip(ch) for ch in obj.get("children", [])) if c]
    if children:
        out["children"] = children
    return out if renderers or children else None


def main():
    for source, target in MACHINES.items():
        model = strip(json.loads((PREFABS / f"{source}.json").read_text()))
        model.pop("transform", None)
        (PREFABS / f"{target}.json").write_text(json.dumps(model, indent=1) + "\n")
        print(f"wrote {target}.json from {source}.json")


if __name__ == "__main__":
    main()
