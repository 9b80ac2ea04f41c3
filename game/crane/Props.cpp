/*
 * Hangs a cargo on the crane hook and lets it go again, with a few flags carrying the state
 * between frames. Trigger events set onKey, which gates the key in Update; cargoCapture_Bool then
 * picks bagla or kes. bagla sets lineHook_Bool, and from then on Update redraws the slings until
 * kes clears it. bagla and kes do not test onKey themselves, so a direct call works at any
 * distance.
 */
#include "game/crane/Props.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/controls/KeyController.h"
#include "game/shared/MissingReferences.h"

namespace sw {

namespace {

constexpr std::string_view kHookTag = "Hook";

}  // namespace

void Props::Start() {
    // This only reports and switches nothing off, so bagla and LineHook test the references they
    // use again. The icon, the button and the line material are not on the list.
    MissingReferences missing;
    missing.need(static_cast<bool>(keyControllerScript), "keyControllerScript");
    missing.need(static_cast<bool>(hookCraneR), "hookCraneR");
    missing.need(static_cast<bool>(pointHook), "pointHook");
    missing.need(pointHookCargo && pointCargo1 && pointCargo2 && pointCargo3 && pointCargo4, "the sling points");
    if (!gameObject().getComponent<Rigidbody>()) missing.need(false, "a Rigidbody on the cargo");
    missing.report(*this);
}

void Props::Update() {
    // Stands before the early return below, so the slings keep following the hook while no key is
    // pressed or the hook is out of the trigger.
    if (lineHook_Bool) LineHook();
    const KeyController* keys = keyControllerScript.get();
    if (!keys || !onKey || !input().getKeyDown(keys->cargoCapture)) return;
    if (cargoCapture_Bool) bagla();
    else kes();
}

void Props::OnTriggerEnter(Collider& other) {
    if (!other.compareTag(kHookTag)) return;
    showPrompt(true);
    onKey = true;
}

void Props::OnTriggerExit(Collider& other) {
    if (!other.compareTag(kHookTag)) return;
    showPrompt(false);
    onKey = false;
}

void Props::showPrompt(bool shown) {
    if (Image* icon = imageHook.get()) icon->setEnabled(shown);
    if (Object* button = butonac.get()) button->setActive(shown);
}

void Props::bagla() {
    Rigidbody* hookBody = hookCraneR.get();
    if (!hookBody) return;  // nothing to hang it on: the cargo stays free
    if (!sling_) {
        auto& joint = gameObject().addComponent<FixedJoint>();
        joint.setConnectedBody(hookBody);
        sling_ = &joint;
    }
    // onKey stays as it is, so the same key can release the cargo while the hook remains in the
    // trigger.
    showPrompt(false);
    cargoCapture_Bool = false;
    lineHook_Bool = true;
}

void Props::kes() {
    if (FixedJoint* joint = sling_.get()) {
        // Out of the simulation now; off the object at the end of the frame.
        joint->setEnabled(false);
        joint->destroy();
    }
    // Emptied at once, although the joint leaves the object later, so a bagla in the same frame
    // adds a new joint instead of keeping the dying one.
    sling_.reset();
    // If this stayed set, the next Update would call LineHook, which adds a renderer again when it
    // finds none.
    lineHook_Bool = false;
    LineHookOf();
    cargoCapture_Bool = true;
}

void Props::LineHook() {
    Object* holder = pointHook.get();
    if (!holder || !pointHookCargo || !pointCargo1 || !pointCargo2 || !pointCargo3 || !pointCargo4) return;
    LineRenderer* line = holder->getComponent<LineRenderer>();
    if (!line) line = &holder->addComponent<LineRenderer>();
    line->startWidth = kSlingWidth;
    line->endWidth = kSlingWidth;
    const Vec3 top = pointHookCargo->position();
    const std::array<Vec3, 4> ends{pointCargo1->position(), pointCargo2->position(), pointCargo3->position(),
                                   pointCargo4->position()};
    line->setPositionCount(kSlingPoints);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Even points are the top and odd ones the cargo ends: i = 2 writes point 4 at the top and
        // point 5 at pointCargo3. The line runs back up between the ends, so one strip shows four
        // slings.
        const int at = static_cast<int>(2 * i);
        line->setPosition(at, top);
        line->setPosition(at + 1, ends[i]);
    }
    line->material = matLineRen;
}

void Props::LineHookOf() {
    Object* holder = pointHook.get();
    if (!holder) return;
    if (LineRenderer* line = holder->getComponent<LineRenderer>()) line->destroy();
}

void Props::reflect(TypeBuilder<Props>& t) {
    t.field("keyControllerScript", &Props::keyControllerScript);
    t.field("imageHook", &Props::imageHook);
    t.field("cargoCapture_Bool", &Props::cargoCapture_Bool);
    t.privateField("onKey", &Props::onKey);
    t.field("hookCraneR", &Props::hookCraneR);
    t.field("pointHook", &Props::pointHook);
    t.field("pointHookCargo", &Props::pointHookCargo);
    t.field("pointCargo1", &Props::pointCargo1);
    t.field("pointCargo2", &Props::pointCargo2);
    t.field("pointCargo3", &Props::pointCargo3);
    t.field("pointCargo4", &Props::pointCargo4);
    t.privateField("lineHook_Bool", &Props::lineHook_Bool);
    t.field("matLineRen", &Props::matLineRen);
    t.field("butonac", &Props::butonac);
    t.method("bagla", &Props::bagla);
    t.method("kes", &Props::kes);
    t.method("LineHook", &Props::LineHook);
    t.method("LineHookOf", &Props::LineHookOf);
}

}  // namespace sw
