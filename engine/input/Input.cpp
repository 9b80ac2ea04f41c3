/*
 * Turns raw key, mouse, stick, pointer, text and file events into a stable picture of one frame.
 * The feeding methods collect into fed state between frames; beginFrame moves that into the state
 * the queries read, so code within a frame sees one consistent answer. Keys pass through three
 * stages there: what the player physically holds, what a key capture hides, and what pad chords
 * hold in addition. Key axes are smoothed last, from the finished key state. Mouse position and
 * analog values are exceptions, since feeding them changes what queries return at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace sw {

namespace {
// Bits of a state_ entry. Together they give the edges: 1 is just pressed, 3 is held on, 2 is just
// released, 0 is idle.
constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kHeldBefore = 2;
}  // namespace

// The axis order must match kKeyAxisNames, because latched() and restoreLatched() store the axis
// values by position, not by name.
Input::Input()
    : keyAxes_{KeyAxis{"Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S},
               KeyAxis{"Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A}} {
    padBindings_ = defaultPadBindings();
    liveKeys_.reserve(kKeyCodeCount);  // every key at most, so feeding never allocates
}

std::vector<PadBinding> Input::defaultPadBindings() {
    return {{KeyCode::None, KeyCode::PadDpadUp, {KeyCode::UpArrow, KeyCode::None}},
            {KeyCode::None, KeyCode::PadDpadDown, {KeyCode::DownArrow, KeyCode::None}},
            {KeyCode::None, KeyCode::PadDpadLeft, {KeyCode::LeftArrow, KeyCode::None}},
            {KeyCode::None, KeyCode::PadDpadRight, {KeyCode::RightArrow, KeyCode::None}}};
}

// Bumps the version even if the new list equals the old one, so anything comparing labelsVersion()
// sees a change after each call.
void Input::setPadBindings(std::vector<PadBinding> bindings) {
    padBindings_ = std::move(bindings);
    ++labelsVersion_;
}

void Input::setKeyRenames(std::vector<std::pair<KeyCode, KeyCode>> shippedToPlayer) {
    renames_ = std::move(shippedToPlayer);
    ++labelsVersion_;
}

// Looks up one step only and the first match wins. With the pairs A to B and B to A, A gives B and
// is not followed back to A, so swapped keys work.
KeyCode Input::renamedKey(KeyCode shipped) const {
    for (const auto& [from, to] : renames_)
        if (from == shipped) return to;
    return shipped;
}

// Compares only the first key of each chord. The None test keeps a chord with an empty main key
// from matching a lookup of None.
const PadBinding* Input::padBindingFor(KeyCode key) const {
    for (const PadBinding& b : padBindings_)
        if (b.keys[0] == key && key != KeyCode::None) return &b;
    return nullptr;
}

int Input::tunedIndex(std::string_view name) {
    for (std::size_t i = 0; i < kTunedAxisNames.size(); ++i)
        if (kTunedAxisNames[i] == name) return static_cast<int>(i);
    return -1;
}

// A negative sensitivity becomes 0 rather than reversing the axis; direction is changed by the
// invert flag alone.
void Input::setAxisTuning(std::string_view axis, AxisTuning tuning) {
    const int i = tunedIndex(axis);
    if (i < 0) return;
    tuning.sensitivity = std::max(tuning.sensitivity, 0.0f);
    tuning_[static_cast<std::size_t>(i)] = tuning;
}

AxisTuning Input::axisTuning(std::string_view axis) const {
    const int i = tunedIndex(axis);
    return i < 0 ? AxisTuning{} : tuning_[static_cast<std::size_t>(i)];
}

void Input::setStickDeadZone(float fraction) { deadZone_ = std::clamp(fraction, 0.0f, kMaxStickDeadZone); }

void Input::rumble(float low, float high, float seconds) {
    const RumbleRequest r{std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(seconds, 0.0f)};
    // Strength is the sum of both motors and the winner replaces the whole request, duration
    // included. With 0.5 + 0.2 pending, 0.4 + 0.4 takes over; an equal sum leaves the earlier one
    // in place.
    if (!rumble_ || r.low + r.high > rumble_->low + rumble_->high) rumble_ = r;
}

std::optional<RumbleRequest> Input::takeRumble() {
    std::optional<RumbleRequest> r = rumble_;
    rumble_.reset();
    return r;
}

// Guards every per-key array: a code at or below zero, or past the table, has no slot. Callers
// treat that as not held, or ignore the event.
std::optional<std::size_t> Input::index(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return std::nullopt;
    return static_cast<std::size_t>(i);
}

std::optional<std::size_t> Input::visibleIndex(KeyCode key) const {
    // Codes below Mouse0 are the ones a text field hides. The stored state is untouched, so a key
    // still held when the text field lets go reads as held again.
    if (textCaptured_ && static_cast<int>(key) < static_cast<int>(KeyCode::Mouse0)) return std::nullopt;
    return index(key);
}

bool Input::getKey(KeyCode key) const {
    const auto i = visibleIndex(key);
    return i && (state_[*i] & kHeld);
}

// The edge comes from comparing this frame with the last, so it stays true for the whole frame
// however often it is asked.
bool Input::getKeyDown(KeyCode key) const {
    const auto i = visibleIndex(key);
    return i && (state_[*i] & kHeld) && !(state_[*i] & kHeldBefore);
}

bool Input::getKeyUp(KeyCode key) const {
    const auto i = visibleIndex(key);
    return i && !(state_[*i] & kHeld) && (state_[*i] & kHeldBefore);
}

bool Input::anyKey() const { return heldCount_ > 0; }

const Input::KeyAxis* Input::findAxis(std::string_view name) const {
    for (const KeyAxis& a : keyAxes_)
        if (a.name == name) return &a;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    const AxisTuning t = axisTuning(name);
    const float sign = t.invert ? -1.0f : 1.0f;
    // Sensitivity scales only the analog part here, as the key part already had it applied to its
    // speed in beginFrame. A value of 0.5 with analog 0.4 at sensitivity 2 sums to 1.3 and is
    // clamped to 1.
    if (const KeyAxis* a = findAxis(name))
        return sign * std::clamp(a->value + a->analog * t.sensitivity, -1.0f, 1.0f);
    // The stick axis names are not in kTunedAxisNames, so axisTuning gives them the defaults and
    // the fed value comes back unchanged.
    for (std::size_t i = 0; i < kStickAxisNames.size(); ++i)
        if (name == kStickAxisNames[i]) return sign * t.sensitivity * stickAxes_[i];
    float raw = 0.0f;
    if (name == "Mouse X") raw = viewDragActive() ? mouseDelta_.x * kMouseAxisPerPixel : 0.0f;
    else if (name == "Mouse Y") raw = viewDragActive() ? mouseDelta_.y * kMouseAxisPerPixel : 0.0f;
    else if (name == "Mouse ScrollWheel") raw = scroll_ * kScrollAxisPerNotch;
    return sign * t.sensitivity * raw;
}

float Input::getAxisRaw(std::string_view name) const {
    if (const KeyAxis* a = findAxis(name)) {
        // Any nonzero deflection counts as a full step, so a key at 1 against a stick at -0.3
        // cancels to 0. Sensitivity plays no part, but inversion does.
        const float analog = a->analog > 0.0f ? 1.0f : (a->analog < 0.0f ? -1.0f : 0.0f);
        const float sign = axisTuning(name).invert ? -1.0f : 1.0f;
        return sign * std::clamp(a->raw + analog, -1.0f, 1.0f);
    }
    return getAxis(name);
}

Pointer Input::pressedPointer(int id, Vec2 position) {
    Pointer p;
    p.id = id;
    p.position = position;
    p.down = true;
    p.pressedThisFrame = true;
    return p;
}

bool Input::viewDragActive() const {
    if (!controlsShown_ || getKey(KeyCode::Mouse1)) return true;
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down && !p.claimed; });
}

// Both lists are marked: pointers_ so that viewDragActive() changes within this frame, and
// fedPointers_ because the next frames copy the flag from there.
void Input::claimPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) p.claimed = true;
    for (Pointer& p : fedPointers_)
        if (p.id == id && p.down) p.claimed = true;
}

// The tap hears the event before the range check, so it also gets keys that are then ignored.
void Input::keyEvent(KeyCode key, bool down) {
    if (tap_) tap_->onKey(key, down);
    const auto i = index(key);
    if (!i) return;
    if (down) lastDevice_ = isPadKey(key) ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
    // physical_ still holds the last frame's state here. If the key was already held then, this is
    // an ordinary release and needs no tap.
    if (!down && fed_[*i] && !(physical_[*i] & kHeld)) tapped_[*i] = 1;  // went down and up between two frames
    fed_[*i] = down ? 1 : 0;
    markLive(*i);
}

void Input::textEvent(std::string_view utf8) {
    if (tap_) tap_->onText(utf8);
    fedText_.append(utf8);
}

// Motion adds up until the next frame: events of 3 and 4 pixels give a delta of 7, which "Mouse X"
// reports as 0.7 at default tuning.
void Input::mouseMotion(float dxPixels, float dyPixels) {
    if (tap_) tap_->onMouseMotion(dxPixels, dyPixels);
    fedMouseDelta_.x += dxPixels;
    fedMouseDelta_.y += dyPixels;
}

void Input::mouseScroll(float notches) {
    if (tap_) tap_->onMouseScroll(notches);
    fedScroll_ += notches;
}

void Input::mouseMoveTo(Vec2 position) {
    if (tap_) tap_->onMouseMoveTo(position);
    mousePosition_ = position;
}

void Input::pointerEvent(int id, Vec2 position, bool down) {
    if (tap_) tap_->onPointer(id, position, down);
    if (id == kMousePointerId) mousePosition_ = position;
    if (down) lastDevice_ = InputDevice::KeyboardMouse;
    // In the fed list, pressedThisFrame / releasedThisFrame mean "not yet seen by a frame".
    for (Pointer& p : fedPointers_)
        if (p.id == id) {
            if (down && !p.down && p.releasedThisFrame && !p.pressedThisFrame) {
                // Lifted and pressed again (elsewhere) before a frame saw the lift: the lift shows
                // this frame where it happened, the new press from the next frame on.
                p.repressed = true;
                p.repressAt = position;
                return;
            }
            // Until a frame has shown the first lift, later events belong to the waiting press.
            // The old position must stay as it is, since the lift is reported there.
            if (p.repressed) {
                if (down) p.repressAt = position;
                else p.repressLifted = true;  // the new press is a tap: seen after the first lift
                return;
            }
            p.position = position;
            if (down && !p.down) {
                p.down = true;
                p.pressedThisFrame = true;
                p.claimed = false;
            } else if (!down && p.down) {
                p.releasedThisFrame = true;
                if (!p.pressedThisFrame) p.down = false;  // a tap keeps down until a frame has seen it
            }
            return;
        }
    // A move or lift of an unknown id adds no pointer, so a hovering mouse changes only
    // mousePosition_.
    if (down) fedPointers_.push_back(pressedPointer(id, position));
}

void Input::setAnalogAxis(std::string_view name, float value) {
    if (tap_) tap_->onAnalogAxis(name, value);
    for (KeyAxis& a : keyAxes_)
        if (a.name == name) a.analog = std::clamp(value, -1.0f, 1.0f);
    // Only a deflection beyond the dead zone switches the device, so a resting stick's small drift
    // does not flip the labels to pad buttons.
    if (std::abs(value) > deadZone_) lastDevice_ = InputDevice::Gamepad;
    for (std::size_t i = 0; i < kStickAxisNames.size(); ++i)
        if (name == kStickAxisNames[i]) stickAxes_[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::releaseAll() {
    if (tap_) tap_->onReleaseAll();
    // Only the fed state is cleared. The next beginFrame finds the keys up and shows them as
    // released for one frame, so getKeyUp still fires.
    fed_.fill(0);
    for (Pointer& p : fedPointers_) p.down = false;
    for (KeyAxis& a : keyAxes_) a.analog = 0.0f;
    stickAxes_.fill(0.0f);
}

LatchedInput Input::latched() const {
    LatchedInput out;
    for (std::size_t i = 1; i < state_.size(); ++i)
        if (state_[i] & kHeld) out.heldKeys.push_back(static_cast<KeyCode>(i));
    for (std::size_t a = 0; a < keyAxes_.size(); ++a) {
        out.axisValues[a] = keyAxes_[a].value;
        out.analogValues[a] = keyAxes_[a].analog;
    }
    out.mousePosition = mousePosition_;
    return out;
}

void Input::restoreLatched(const LatchedInput& in) {
    state_.fill(0);
    fed_.fill(0);
    tapped_.fill(0);
    physical_.fill(0);
    masked_.fill(0);
    virtual_.fill(0);
    live_.fill(0);
    liveKeys_.clear();
    heldCount_ = 0;
    for (KeyCode key : in.heldKeys) {
        const auto i = index(key);
        if (!i) continue;
        // Setting the held bit in state_ makes the next beginFrame read the key as held before, so
        // no false press appears. The fed and physical entries must agree, or the key would drop
        // at once or a release would look like a tap.
        state_[*i] = kHeld;
        fed_[*i] = 1;
        physical_[*i] = kHeld;
        ++heldCount_;
        markLive(*i);
    }
    for (std::size_t a = 0; a < keyAxes_.size(); ++a) {
        keyAxes_[a].value = std::clamp(in.axisValues[a], -1.0f, 1.0f);
        keyAxes_[a].analog = std::clamp(in.analogValues[a], -1.0f, 1.0f);
    }
    mousePosition_ = in.mousePosition;
    fedPointers_.clear();
    pointers_.clear();
    fedMouseDelta_ = {};
    fedScroll_ = 0.0f;
}

bool Input::heldByPlayer(KeyCode key) const {
    const auto i = index(key);
    return i && (physical_[*i] & kHeld);
}

// Chords read this instead of getKey, so a control hidden by a capture triggers no chord and keys
// held by one chord cannot set off another.
bool Input::physicallyShown(KeyCode key) const {
    const auto i = index(key);
    return i && (physical_[*i] & kHeld) && !masked_[*i];
}

// Must run after the physical and masked states of all live keys are settled and before state_ is
// built. It may append to liveKeys_, so it must not be called while that list is being iterated.
void Input::holdPadKeys() {
    virtual_.fill(0);
    for (const PadBinding& b : padBindings_) {
        if (!physicallyShown(b.control)) continue;
        if (b.modifier != KeyCode::None && !physicallyShown(b.modifier)) continue;
        if (b.modifier == KeyCode::None) {
            // A plain chord gives way when a chord on the same control has its modifier held. With
            // X bound alone and also with modifier M, holding M and X applies only the second.
            const bool layered = std::any_of(padBindings_.begin(), padBindings_.end(), [&](const PadBinding& o) {
                return o.control == b.control && o.modifier != KeyCode::None && physicallyShown(o.modifier);
            });
            if (layered) continue;
        }
        for (KeyCode k : b.keys)
            if (const auto i = index(k)) {
                virtual_[*i] = 1;
                markLive(*i);
            }
    }
}

void Input::pruneLive() {
    std::erase_if(liveKeys_, [this](std::uint16_t i) {
        // A released key stays on the list for one more frame, because its held-before bit is
        // still set; the frame after that clears it. live_ must be reset with the removal, or
        // markLive would refuse to add the key again.
        if (state_[i] || fed_[i] || tapped_[i] || physical_[i] || masked_[i] || virtual_[i]) return false;
        live_[i] = 0;
        return true;
    });
}
void Input::fileDropEvent(std::string path) { fedDroppedFiles_.push_back(std::move(path)); }

void Input::beginFrame(float unscaledDt) {
    // Swapped, not copied: a frame without typing allocates nothing.
    typedText_.swap(fedText_);
    fedText_.clear();
    droppedFiles_.swap(fedDroppedFiles_);
    fedDroppedFiles_.clear();
    anyKeyDown_ = false;
    heldCount_ = 0;
    // A captured key is reported for a single frame, so it has to be read before the next one
    // begins.
    captured_.reset();
    // A key off the live list has every state clear and would keep it, so only live keys are visited.
    // The list is in no order: a capture takes the lowest key code that went down, as a scan would.
    for (const std::uint16_t i : liveKeys_) {
        const bool physicalBefore = physical_[i] & kHeld;
        bool now = fed_[i] != 0;
        if (tapped_[i]) {
            now = true;        // show the tap as held for this frame ...
            tapped_[i] = 0;    // ... and released in the next
            fed_[i] = 0;
        }
        physical_[i] = static_cast<std::uint8_t>(now ? kHeld : 0);
        const KeyCode key = static_cast<KeyCode>(i);
        if (capture_ && !isMouseKey(key)) {
            // A pad's classic button numbers come with its pad keys: hidden, but never the key taken.
            if (now && !physicalBefore && (!captured_ || key < *captured_) && !isJoystickButton(key)) captured_ = key;
            // Keys already held when capture starts are masked too, so they read as released while
            // the player still holds them. Once capture is off, only letting go clears the mask.
            masked_[i] = now ? 1 : 0;
        } else if (!now) {
            masked_[i] = 0;
        }
    }
    holdPadKeys();
    for (const std::uint16_t i : liveKeys_) {
        const bool before = state_[i] & kHeld;
        // Chord keys are not tested against the mask, as holdPadKeys has already left out hidden
        // controls. A key held both directly and by a chord stays down until both let go.
        const bool now = ((physical_[i] & kHeld) && !masked_[i]) || virtual_[i];
        state_[i] = static_cast<std::uint8_t>((now ? kHeld : 0) | (before ? kHeldBefore : 0));
        if (now && !before) anyKeyDown_ = true;
        if (now) ++heldCount_;
    }
    pruneLive();

    // Pointers: a press shows for one frame, a release for one frame, a tap as a press then a release.
    pointers_.clear();
    // seen is what this frame reports, while p is advanced for the next. A tap shows as pressed in
    // the first frame, as released in the second, and is then gone.
    for (Pointer& p : fedPointers_) {
        Pointer seen = p;
        if (p.pressedThisFrame) {
            seen.down = true;
            seen.releasedThisFrame = false;
            anyKeyDown_ = true;
            p.pressedThisFrame = false;
            if (p.releasedThisFrame) p.down = false;
        } else if (p.releasedThisFrame) {
            seen.down = false;
            p.releasedThisFrame = false;
            if (p.repressed) {
                const bool tap = p.repressLifted;
                // The new press starts fresh and unclaimed, and shows in the next frame. If it has
                // lifted as well, the release flag carries over, so the lift follows one frame
                // later.
                p = pressedPointer(p.id, p.repressAt);
                p.releasedThisFrame = tap;
            } else {
                // Only marked here, because erasing would disturb the running loop; seen keeps the
                // real id for this frame.
                p.id = kRemovedPointer;
            }
        }
        pointers_.push_back(seen);
    }
    std::erase_if(fedPointers_, [](const Pointer& p) { return p.id == kRemovedPointer; });

    mouseDelta_ = fedMouseDelta_;
    fedMouseDelta_ = {};
    scroll_ = fedScroll_;
    fedScroll_ = 0.0f;

    for (KeyAxis& a : keyAxes_) {
        // Reads the state finished above, so chords, capture and text entry all affect the axes.
        // While a text field has the keyboard, the axes ease back to rest.
        const bool pos = getKey(a.positive) || getKey(a.altPositive);
        const bool neg = getKey(a.negative) || getKey(a.altNegative);
        // Opposite keys held together give 0 and take the gravity branch, the same as no key at
        // all.
        a.raw = static_cast<float>(pos) - static_cast<float>(neg);
        if (a.raw != 0.0f) {
            // Reversing snaps through zero first, as a driver lets go before steering the other way.
            if (a.value * a.raw < 0.0f) a.value = 0.0f;
            // Sensitivity changes how fast the axis moves, not how far it goes. At sensitivity 1
            // and a frame of 0.02 seconds the step is 3 * 0.02 = 0.06.
            a.value = moveToward(a.value, a.raw, kAxisSensitivity * axisTuning(a.name).sensitivity * unscaledDt);
        } else {
            a.value = moveToward(a.value, 0.0f, kAxisGravity * unscaledDt);
        }
    }
}

}  // namespace sw
