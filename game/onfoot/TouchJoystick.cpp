/*
 * Turns one finger's position on a UI element into a deflection of length 0 to 1 and moves the
 * knob to match. Update and value both call refresh, which does its work once per frame, so a
 * reader gets this frame's value whichever component runs first. A finger is claimed when pressed
 * on the stick and followed by its id until it lifts.
 */
#include "game/onfoot/TouchJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

float span(Vec2 v) { return std::hypot(v.x, v.y); }

bool isWithin(const Object* o, const Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

void TouchJoystick::Update() { refresh(); }

void TouchJoystick::OnDisable() { letGo(); }

Vec2 TouchJoystick::value() {
    refresh();
    return deflection;
}

void TouchJoystick::letGo() {
    finger = kNoFinger;
    deflection = {};
    // knobRest holds a real position only after the first drag has read it, hence the knobRead
    // test.
    if (RectTransform* k = knob.get(); k && knobRead) k->anchoredPosition = knobRest;
}

void TouchJoystick::refresh() {
    if (readFrame == time().frameCount()) return;
    readFrame = time().frameCount();
    const UiSystem* ui = world().service<UiSystem>();
    const UiNode* node = ui ? ui->nodeOf(gameObject()) : nullptr;
    if (!node || !isActiveAndEnabled()) {
        letGo();
        return;
    }
    const auto& pointers = input().pointers();
    const Pointer* held = nullptr;
    for (const Pointer& p : pointers)
        if (p.id == finger && p.down) held = &p;
    // The claimed finger is up or gone, so the stick is released before a new press is looked for.
    if (!held) {
        letGo();
        for (const Pointer& p : pointers) {
            if (!p.pressedThisFrame || !p.down) continue;
            const UiNode* top = ui->raycast(p.position);
            // The topmost element under the press must belong to this stick, so a press on
            // something covering it is not taken. Once claimed, the finger may slide outside.
            if (top && isWithin(top->object, gameObject())) {
                finger = p.id;
                held = &p;
                break;
            }
        }
        if (!held) return;
    }
    Vec2 c[4];
    UiSystem::corners(*node, c);
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    // Half the shorter side, measured on screen, is full deflection: with a radius of 100 pixels,
    // a finger 30 pixels out gives 0.3.
    const float radiusPixels = 0.5f * std::min(span(c[1] - c[0]), span(c[2] - c[1]));
    if (radiusPixels <= 0.0f) return;
    Vec2 d = (held->position - centre) * (1.0f / radiusPixels);
    const float l = span(d);
    // Beyond the rim only the direction counts: a length of 1.5 is scaled back to 1.
    if (l > 1.0f) d = d * (1.0f / l);
    // Inside the dead zone the value is zero, yet the knob below still follows the finger through
    // d.
    deflection = l < deadZone ? Vec2{} : d;
    if (RectTransform* k = knob.get()) {
        if (!knobRead) {
            knobRest = k->anchoredPosition;
            knobRead = true;
        }
        // The knob is placed in the rect's own units, not screen pixels, so the radius is taken
        // again from the rect.
        const float radiusUnits = 0.5f * std::min(node->rect.width, node->rect.height);
        k->anchoredPosition = knobRest + d * radiusUnits;
    }
}

void TouchJoystick::reflect(TypeBuilder<TouchJoystick>& t) {
    t.field("knob", &TouchJoystick::knob)
        .field("deadZone", &TouchJoystick::deadZone)
        .privateField("finger", &TouchJoystick::finger)
        .privateField("deflection", &TouchJoystick::deflection);
}

}  // namespace sw
