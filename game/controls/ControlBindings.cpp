/*
 * Keeps the player's changed keys and chords as overrides by control id, reads and writes them as
 * JSON, and answers what a control works with now. A key is looked up in three layers: the
 * player's override, the scene's key, then the row's shipped key; a pad chord has no scene layer.
 * Rebinding compares these current values, so a control still on its default can clash too. It
 * changes only the maps here, and the caller has to put the result into the scene.
 */
#include "game/controls/ControlBindings.h"

#include <algorithm>

#include "engine/ui/ButtonKey.h"

namespace sw {

namespace {

constexpr const char* kKeys = "keys";
constexpr const char* kPads = "pad";
constexpr char kChordJoin = '+';

// Splits at the first '+': "PadRightShoulder+PadA" gives that shoulder as modifier and PadA as
// control, while "PadA" alone has no modifier. An unknown name in either half refuses the whole
// text. None passes as a control because a swap can leave a control with no chord.
std::optional<PadChord> parseChord(const std::string& text) {
    PadChord chord;
    const std::size_t plus = text.find(kChordJoin);
    const std::optional<KeyCode> control = keyFromName(plus == std::string::npos ? text : text.substr(plus + 1));
    if (!control || (*control != KeyCode::None && !isPadKey(*control))) return std::nullopt;
    chord.control = *control;
    if (plus != std::string::npos) {
        const std::optional<KeyCode> mod = keyFromName(text.substr(0, plus));
        if (!mod || !isPadKey(*mod)) return std::nullopt;
        chord.modifier = *mod;
    }
    return chord;
}

std::string chordName(PadChord chord) {
    std::string out;
    if (chord.modifier != KeyCode::None) out = std::string(keyName(chord.modifier)) + kChordJoin;
    return out + std::string(keyName(chord.control));
}

// A missing entry leaves out as it was, and the two members are checked apart, so a bad
// sensitivity does not cost the player a good invert.
void readTuning(const nlohmann::json& section, const char* name, AxisTuning& out, std::vector<std::string>& problems) {
    auto it = section.find(name);
    if (it == section.end()) return;
    const std::string where = std::string("controls.") + name;
    if (!it->is_object()) {
        problems.push_back(where + ": expected an object with sensitivity and invert");
        return;
    }
    if (auto s = it->find("sensitivity"); s != it->end()) {
        // Out-of-range numbers are clamped without a problem entry: 9 becomes 5.0 and 0 becomes
        // 0.1.
        if (s->is_number())
            out.sensitivity = std::clamp(s->get<float>(), ControlBindings::kMinSensitivity, ControlBindings::kMaxSensitivity);
        else problems.push_back(where + ".sensitivity: expected a number");
    }
    if (auto i = it->find("invert"); i != it->end()) {
        if (i->is_boolean()) out.invert = i->get<bool>();
        else problems.push_back(where + ".invert: expected true or false");
    }
}

float readNumber(const nlohmann::json& section, const char* name, float fallback, float lo, float hi,
                 std::vector<std::string>& problems) {
    auto it = section.find(name);
    if (it == section.end()) return fallback;
    if (!it->is_number()) {
        problems.push_back(std::string("controls.") + name + ": expected a number");
        return fallback;
    }
    return std::clamp(it->get<float>(), lo, hi);
}

nlohmann::json tuningJson(const AxisTuning& t) { return {{"sensitivity", t.sensitivity}, {"invert", t.invert}}; }

}  // namespace

std::string keyCapText(KeyCode key) {
    if (key == KeyCode::None) return "-";
    if (isPadKey(key)) return std::string(padGlyph(key));
    return ButtonKey::keyCap(key);
}

ControlBindings ControlBindings::fromJson(const nlohmann::json& section, std::vector<std::string>& problems) {
    ControlBindings b;
    if (section.is_null()) return b;
    if (!section.is_object()) {
        problems.push_back("controls: expected an object");
        return b;
    }
    if (auto keys = section.find(kKeys); keys != section.end() && keys->is_object()) {
        for (const auto& [id, value] : keys->items()) {
            const std::string where = std::string("controls.keys.") + id;
            const ControlAction* a = findControlAction(id);
            if (!a) {
                problems.push_back(where + ": no such control");
                continue;
            }
            const std::optional<KeyCode> k = value.is_string() ? keyFromName(value.get<std::string>()) : std::nullopt;
            // These are the keys rebindKey refuses too, so an edited file cannot give a control
            // what the screen would not.
            if (!k || isPadKey(*k) || isMouseKey(*k) || reservedKey(*k)) {
                problems.push_back(where + ": expected a keyboard key name such as \"K\", not " + value.dump());
                continue;
            }
            b.keys_[id] = *k;
        }
    }
    if (auto pads = section.find(kPads); pads != section.end() && pads->is_object()) {
        for (const auto& [id, value] : pads->items()) {
            const std::string where = std::string("controls.pad.") + id;
            const ControlAction* a = findControlAction(id);
            if (!a || a->modifier) {
                problems.push_back(where + ": no such control on the pad");
                continue;
            }
            const std::optional<PadChord> c = value.is_string() ? parseChord(value.get<std::string>()) : std::nullopt;
            if (!c || reservedPad(c->control)) {
                problems.push_back(where + ": expected a pad control such as \"PadA\" or \"PadRightShoulder+PadA\", not " +
                                   value.dump());
                continue;
            }
            b.pads_[id] = *c;
        }
    }
    readTuning(section, "steering", b.tuning.steering, problems);
    readTuning(section, "orbit", b.tuning.orbit, problems);
    readTuning(section, "zoom", b.tuning.zoom, problems);
    b.tuning.deadZone = readNumber(section, "deadZone", b.tuning.deadZone, 0.0f, Input::kMaxStickDeadZone, problems);
    b.tuning.touchScale = readNumber(section, "touchScale", b.tuning.touchScale, kMinTouchScale, kMaxTouchScale, problems);
    b.tuning.touchOpacity = readNumber(section, "touchOpacity", b.tuning.touchOpacity, kMinTouchOpacity, 1.0f, problems);
    return b;
}

nlohmann::json ControlBindings::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json keys = nlohmann::json::object();
    for (const auto& [id, k] : keys_) keys[id] = std::string(keyName(k));
    nlohmann::json pads = nlohmann::json::object();
    for (const auto& [id, c] : pads_) pads[id] = chordName(c);
    out[kKeys] = std::move(keys);
    out[kPads] = std::move(pads);
    // A value equal to a fresh ControlTuning is not stored, so a player who kept the default gets
    // the new one if the initialiser changes.
    const ControlTuning defaults;
    if (tuning.steering != defaults.steering) out["steering"] = tuningJson(tuning.steering);
    if (tuning.orbit != defaults.orbit) out["orbit"] = tuningJson(tuning.orbit);
    if (tuning.zoom != defaults.zoom) out["zoom"] = tuningJson(tuning.zoom);
    if (tuning.deadZone != defaults.deadZone) out["deadZone"] = tuning.deadZone;
    if (tuning.touchScale != defaults.touchScale) out["touchScale"] = tuning.touchScale;
    if (tuning.touchOpacity != defaults.touchOpacity) out["touchOpacity"] = tuning.touchOpacity;
    return out;
}

// Presence in the map decides, not the value: a recorded None counts as the scene's key and hides
// the shipped one.
KeyCode ControlBindings::defaultKey(const ControlAction& a) const {
    auto it = sceneKeys_.find(std::string(a.id));
    return it != sceneKeys_.end() ? it->second : a.key;
}

// With shipped key T, scene key G and override H this gives H; without the override it gives G,
// and without a scene key T. An override of None means a control with no key.
KeyCode ControlBindings::key(const ControlAction& a) const {
    auto it = keys_.find(std::string(a.id));
    return it != keys_.end() ? it->second : defaultKey(a);
}

PadChord ControlBindings::pad(const ControlAction& a) const {
    auto it = pads_.find(std::string(a.id));
    return it != pads_.end() ? it->second : PadChord{a.padModifier, a.pad};
}

// Finds the row by component and field name, so motions that name the same AB field share one
// modifier row, and rebinding that row moves them together.
const ControlAction* ControlBindings::modifierAction(const ControlAction& a) const {
    if (a.modifierField.empty()) return nullptr;
    for (const ControlAction& m : controlActions())
        if (m.modifier && m.component == a.component && m.field == a.modifierField) return &m;
    return nullptr;
}

KeyCode ControlBindings::modifierKey(const ControlAction& a) const {
    const ControlAction* m = modifierAction(a);
    return m ? key(*m) : KeyCode::None;
}

void ControlBindings::setSceneKey(const ControlAction& a, KeyCode k) { sceneKeys_[std::string(a.id)] = k; }

// Consulted on loading as well as on rebinding, so a key added here also drops stored overrides
// that use it at the next load.
bool ControlBindings::reservedKey(KeyCode k) {
    switch (k) {
        case KeyCode::W: case KeyCode::A: case KeyCode::S: case KeyCode::D:
        case KeyCode::UpArrow: case KeyCode::DownArrow: case KeyCode::LeftArrow: case KeyCode::RightArrow:
        case KeyCode::Escape: case KeyCode::F3: case KeyCode::F8:
            return true;
        default:
            return false;
    }
}

bool ControlBindings::reservedPad(KeyCode control) {
    return control == KeyCode::PadStart || control == KeyCode::PadGuide || control == KeyCode::PadLeftStickUp ||
           control == KeyCode::PadLeftStickDown;
}

std::string ControlBindings::chordText(PadChord chord) {
    if (chord.control == KeyCode::None) return "-";
    std::string out;
    if (chord.modifier != KeyCode::None) out = std::string(padGlyph(chord.modifier)) + kChordJoin;
    return out + std::string(padGlyph(chord.control));
}

std::string ControlBindings::keyText(const ControlAction& a) const {
    const KeyCode k = key(a);
    if (k == KeyCode::None) return "-";
    const KeyCode mod = modifierKey(a);
    return (mod != KeyCode::None ? keyCapText(mod) + kChordJoin : std::string()) + keyCapText(k);
}

// Returns the first row of the same machine, in table order, whose current key clashes with k. If
// one motion has Shift+T, plain T for another passes because the modifiers differ, while a second
// Shift+T is a clash.
const ControlAction* ControlBindings::keyClash(const ControlAction& a, KeyCode k) const {
    if (k == KeyCode::None) return nullptr;
    const KeyCode mod = modifierKey(a);
    for (const ControlAction& o : controlActions()) {
        if (&o == &a || o.machine != a.machine || key(o) != k) continue;
        if (a.modifier && o.modifier) continue;  // modifiers are shared between motions by design
        // A key that is a modifier on one side and a motion on the other clashes whatever else is
        // held, since holding it would also work the motion.
        if (a.modifier || o.modifier || modifierKey(o) == mod) return &o;
    }
    return nullptr;
}

// Whole chords are compared, so RB+A and plain A can both be used on one machine. Modifier rows
// are passed over because they have no chord of their own.
const ControlAction* ControlBindings::padClash(const ControlAction& a, PadChord chord) const {
    if (chord.control == KeyCode::None) return nullptr;
    for (const ControlAction& o : controlActions())
        if (&o != &a && o.machine == a.machine && !o.modifier && pad(o) == chord) return &o;
    return nullptr;
}

// Reserved keys are checked first, then clashes, and the maps are written only after both, so a
// refusal changes nothing. On a clash the result still names the other control, which tells a
// taken key from a reserved one.
RebindResult ControlBindings::rebindKey(const ControlAction& a, KeyCode k, ClashPolicy policy) {
    RebindResult r;
    if (reservedKey(k) || isMouseKey(k) || isPadKey(k)) {
        r.message = keyCapText(k) + " is kept for driving and the menus";
        return r;
    }
    r.clash = keyClash(a, k);
    if (r.clash && policy == ClashPolicy::Refuse) {
        r.message = keyCapText(k) + " already works " + std::string(r.clash->label) + ": kept as it was";
        return r;
    }
    // Read before the write below, after which key(a) would return k. With a on T and the clash on
    // G, asking for G leaves a on G and the clash on T; if a had no key, the clash ends with none.
    const KeyCode old = key(a);
    keys_[std::string(a.id)] = k;
    if (r.clash) {
        keys_[std::string(r.clash->id)] = old;
        r.message = std::string(a.label) + " is now " + keyCapText(k) + "; " + std::string(r.clash->label) +
                    " takes " + keyCapText(old);
    } else {
        r.message = std::string(a.label) + " is now " + keyCapText(k);
    }
    r.applied = true;
    return r;
}

RebindResult ControlBindings::rebindPad(const ControlAction& a, PadChord chord, ClashPolicy policy) {
    RebindResult r;
    if (a.modifier || reservedPad(chord.control) || !isPadKey(chord.control)) {
        r.message = a.modifier ? "modifiers have no pad control: the pad chord holds them"
                               : chordText(chord) + " is kept for driving and the menus";
        return r;
    }
    r.clash = padClash(a, chord);
    if (r.clash && policy == ClashPolicy::Refuse) {
        r.message = chordText(chord) + " already works " + std::string(r.clash->label) + ": kept as it was";
        return r;
    }
    // The swap hands over the whole old chord, shoulder included, so it too has to be read before
    // the write.
    const PadChord old = pad(a);
    pads_[std::string(a.id)] = chord;
    if (r.clash) {
        pads_[std::string(r.clash->id)] = old;
        r.message = std::string(a.label) + " is now " + chordText(chord) + "; " + std::string(r.clash->label) +
                    " takes " + chordText(old);
    } else {
        r.message = std::string(a.label) + " is now " + chordText(chord);
    }
    r.applied = true;
    return r;
}

// Erasing the overrides uncovers the scene's or shipped keys and the rows' own pad chords. Scene
// keys and tuning are not touched.
void ControlBindings::resetGroup(ControlGroup group) {
    for (const ControlAction& a : controlActions()) {
        if (a.group != group) continue;
        keys_.erase(std::string(a.id));
        pads_.erase(std::string(a.id));
    }
}

}  // namespace sw
