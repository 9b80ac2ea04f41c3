/*
 * Puts a ControlBindings into the loaded scene and into Input. The first Apply walks the scene and
 * records the key fields, their machines and the values the scene came with; this must happen
 * before anything is written, because those values are the defaults. Later calls work from these
 * records and not from the fields, so Apply can be repeated after each change. Awake loads the
 * settings before applying, and Save applies before storing.
 */
#include "game/controls/ControlsApplier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/ButtonKey.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

constexpr std::string_view kButtonKey = "ButtonKey";
constexpr std::string_view kKeyField = "key";

// Components whose key follows the control that had the same key in the scene.
bool followsControls(std::string_view type) { return type == "TouchKey"; }
// Components that make an on-screen touch control; their canvas is the touch layout.
bool touchControl(std::string_view type) { return type == "TouchKey" || type == "TouchSteer"; }

template <class Fn>
void walk(Object& o, Fn& fn) {
    fn(o);
    for (const auto& child : o.children()) walk(*child, fn);
}

}  // namespace

// With no Settings service or no controls section the result is the defaults, without a warning.
ControlBindings ControlsApplier::loadBindings(World& world) {
    const Settings* settings = world.service<Settings>();
    if (!settings) return {};
    std::vector<std::string> problems;
    const auto& all = settings->all();
    auto it = all.find(kSettingsSection);
    ControlBindings b = ControlBindings::fromJson(it == all.end() ? nlohmann::json() : *it, problems);
    const std::string file = settings->userFile().empty() ? std::string("settings") : settings->userFile().string();
    for (const std::string& p : problems) world.log().warning(file + ": " + p + "; left at its default");
    return b;
}

bool ControlsApplier::saveBindings(World& world, const ControlBindings& bindings) {
    Settings* settings = world.service<Settings>();
    std::string error = "no settings in this run";
    if (settings && settings->saveUserSection(kSettingsSection, bindings.toJson(), error)) return true;
    world.log().error("controls not saved: " + error);
    return false;
}

// The first Apply records the scene's keys inside bindings_, so the load has to come before it.
// Replacing the whole object later would lose them, as collect runs only once.
void ControlsApplier::Awake() {
    bindings_ = loadBindings(world());
    Apply();
}

bool ControlsApplier::hasMachine(std::string_view machine) const {
    return std::find(machines_.begin(), machines_.end(), machine) != machines_.end();
}

// None stands for each way to fail: no registry, no readable field, a value that is not an
// integer, or a number that is no key.
KeyCode ControlsApplier::readKey(const Component& c, std::string_view field) const {
    const TypeRegistry* types = world().service<TypeRegistry>();
    Value v;
    std::string error;
    if (!types || !readField(*types, c, field, v, error) || !v.is<std::int64_t>()) return KeyCode::None;
    return keyFromNumber(v.as<std::int64_t>()).value_or(KeyCode::None);
}

void ControlsApplier::writeKey(Component& c, std::string_view field, KeyCode key) {
    const TypeRegistry* types = world().service<TypeRegistry>();
    std::string error;
    if (!types || !writeField(*types, c, field, Value(static_cast<std::int64_t>(key)), error))
        log().error(std::string(c.typeName()) + " on " + c.gameObject().name() + ": " + error);
}

void ControlsApplier::collect() {
    // Set before the registry check, so a world without one logs the error once and not at each
    // Apply.
    collected_ = true;
    if (!world().service<TypeRegistry>()) {
        log().error("ControlsApplier on " + gameObject().name() + ": no type registry in this world; keys left as the scene has them");
        return;
    }
    auto visit = [&](Object& o) {
        for (const auto& comp : o.components()) {
            Component& c = *comp;
            const std::string_view type = c.typeName();
            bool matched = false;
            for (const ControlAction& a : controlActions()) {
                // ButtonKeys are told apart by object name, as their key is in the same field;
                // other components match by type, and one component gets a slot for each row that
                // names it.
                const bool here = type == kButtonKey ? (a.component == kButtonKey && a.field == o.name())
                                                     : a.component == type;
                if (!here) continue;
                matched = true;
                const std::string_view field = type == kButtonKey ? kKeyField : a.field;
                bindings_.setSceneKey(a, readKey(c, field));
                slots_.push_back({Ref<Component>(&c), &a});
                if (!hasMachine(a.machine)) machines_.emplace_back(a.machine);
            }
            // The scene key is kept because Apply overwrites the field and still has to find the
            // control it came from.
            if (!matched && followsControls(type)) following_.push_back({Ref<Component>(&c), readKey(c, kKeyField), {}});
            if (touchControl(type))
                for (Object* up = o.parent(); up; up = up->parent())
                    if (Canvas* canvas = up->getComponent<Canvas>()) {
                        const bool known = std::any_of(touchCanvases_.begin(), touchCanvases_.end(),
                                                       [&](const TouchCanvas& t) { return t.canvas.get() == canvas; });
                        // Recorded once per canvas with its unscaled resolution, which
                        // applyTouchLayout starts from each time.
                        if (!known) touchCanvases_.push_back({Ref<Canvas>(canvas), canvas->referenceResolution});
                        break;
                    }
        }
    };
    for (const auto& root : scene().roots()) walk(*root, visit);
}

void ControlsApplier::Apply() {
    if (!collected_) collect();
    for (const KeySlot& s : slots_) {
        Component* c = s.component.get();
        if (!c) continue;
        const bool button = c->typeName() == kButtonKey;
        writeKey(*c, button ? kKeyField : s.action->field, bindings_.key(*s.action));
        if (button) static_cast<ButtonKey*>(c)->refreshLabel();
    }
    // An on-screen key that held a control's scene key holds the player's key for it.
    for (const FollowingKey& f : following_) {
        Component* c = f.component.get();
        if (!c || f.sceneKey == KeyCode::None) continue;
        // The search uses default keys, not current ones: a TouchKey that came with T finds the
        // control whose default is T, and gets G if the player moved it there. The first match in
        // table order wins.
        for (const ControlAction& a : controlActions())
            if (!a.modifier && hasMachine(a.machine) && bindings_.defaultKey(a) == f.sceneKey) {
                writeKey(*c, kKeyField, bindings_.key(a));
                break;
            }
    }
    applyPad();
    Input& in = input();
    std::vector<std::pair<KeyCode, KeyCode>> renames;
    for (const ControlAction& a : controlActions())
        if (hasMachine(a.machine) && bindings_.key(a) != bindings_.defaultKey(a))
            renames.emplace_back(bindings_.defaultKey(a), bindings_.key(a));
    in.setKeyRenames(std::move(renames));
    in.setAxisTuning("Horizontal", bindings_.tuning.steering);
    in.setAxisTuning("Mouse X", bindings_.tuning.orbit);
    in.setAxisTuning("Mouse Y", bindings_.tuning.orbit);
    in.setAxisTuning("Mouse ScrollWheel", bindings_.tuning.zoom);
    in.setStickDeadZone(bindings_.tuning.deadZone);
    applyTouchLayout();
}

void ControlsApplier::applyPad() {
    // Starts again from the input's default bindings each time, so a chord the player gave up is
    // not carried over.
    std::vector<PadBinding> pads = Input::defaultPadBindings();
    for (const ControlAction& a : controlActions()) {
        if (a.modifier || !hasMachine(a.machine)) continue;
        const PadChord chord = bindings_.pad(a);
        const KeyCode key = bindings_.key(a);
        if (chord.control == KeyCode::None || key == KeyCode::None) continue;
        // A pad chord stands for keyboard keys: RB+A on a Shift+T motion is bound to T with Shift,
        // so the list must be rebuilt after a key changes too.
        pads.push_back({chord.modifier, chord.control, {key, bindings_.modifierKey(a)}});
    }
    input().setPadBindings(std::move(pads));
}

void ControlsApplier::applyTouchLayout() {
    for (const TouchCanvas& t : touchCanvases_) {
        Canvas* canvas = t.canvas.get();
        if (!canvas) continue;
        // A smaller reference resolution draws the same layout larger on the same window.
        const float scale = bindings_.tuning.touchScale;
        // Divides the recorded size, not the current one, so repeated calls do not add up: 1920 by
        // 1080 at scale 1.25 gives 1536 by 864. The scale must not be zero; fromJson keeps stored
        // values at 0.5 or more.
        canvas->referenceResolution = Vec2{t.referenceResolution.x / scale, t.referenceResolution.y / scale};
        CanvasGroup* group = canvas->gameObject().getComponent<CanvasGroup>();
        // A group is added only when fading is needed, but one already there is also set back to 1
        // at full opacity.
        if (!group && bindings_.tuning.touchOpacity < 1.0f) group = &canvas->gameObject().addComponent<CanvasGroup>();
        if (group) group->alpha = bindings_.tuning.touchOpacity;
    }
}

bool ControlsApplier::Save() {
    // Applied first, so the scene and the input get the new controls even when storing fails.
    Apply();
    return saveBindings(world(), bindings_);
}

void ControlsApplier::reflect(TypeBuilder<ControlsApplier>& t) {
    t.method("Apply", &ControlsApplier::Apply).method("Save", &ControlsApplier::Save);
}

}  // namespace sw
