/*
 * Switches off a canvas and the key components below it, remembering the ones it touched so that
 * show can undo precisely that. The hidden_ flag makes repeated calls harmless to the list: a
 * second hide would otherwise clear it and find nothing left to record.
 */
#include "game/onfoot/DriverPanel.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/ButtonKey.h"
#include "engine/ui/Widgets.h"
#include "game/controls/TouchKey.h"
#include "game/controls/TouchSteer.h"

namespace sw {

namespace {

// Visits the object itself first, then its children depth first, without testing whether an object
// is active.
template <class T, class Fn>
void eachBelow(Object& o, Fn&& fn) {
    for (T* c : o.getComponents<T>()) fn(*c);
    for (const auto& child : o.children()) eachBelow<T>(*child, fn);
}

}  // namespace

void DriverPanel::hide() {
    if (hidden_) return;
    hidden_ = true;
    switchedOff_.clear();
    const auto off = [this](Component& c) {
        // A component that is already off is not recorded, so show leaves it off.
        if (!c.enabled()) return;
        c.setEnabled(false);
        switchedOff_.emplace_back(&c);
    };
    if (Canvas* canvas = gameObject().getComponent<Canvas>()) off(*canvas);
    eachBelow<ButtonKey>(gameObject(), off);
    // Switched off, a held or locked touch control lets its key go.
    eachBelow<TouchSteer>(gameObject(), off);
    eachBelow<TouchKey>(gameObject(), off);
}

void DriverPanel::show() {
    if (!hidden_) return;
    hidden_ = false;
    for (const Ref<Component>& c : switchedOff_)
        if (Component* component = c.get()) component->setEnabled(true);
    switchedOff_.clear();
}

void DriverPanel::reflect(TypeBuilder<DriverPanel>& t) {
    t.privateField("hidden", &DriverPanel::hidden_).method("hide", &DriverPanel::hide).method("show", &DriverPanel::show);
}

}  // namespace sw
