#include "engine/input/Input.h"

#include <algorithm>

#include "engine/math/Scalar.h"

namespace sw {

namespace {
constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kHeldBefore = 2;
}  // namespace

Input::Input()
    : keyAxes_{KeyAxis{"Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S},
               KeyAxis{"Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A}} {}

std::optional<std::size_t> Input::index(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return std::nullopt;
    return static_cast<std::size_t>(i);
}

bool Input::getKey(KeyCode key) const {
    const auto i = index(key);
    return i && (state_[*i] & kHeld);
}

bool Input::getKeyDown(KeyCode key) const {
    const auto i = index(key);
    return i && (state_[*i] & kHeld) && !(state_[*i] & kHeldBefore);
}

bool Input::getKeyUp(KeyCode key) const {
    const auto i = index(key);
    return i && !(state_[*i] & kHeld) && (state_[*i] & kHeldBefore);
}

bool Input::anyKey() const { return heldCount_ > 0; }

const Input::KeyAxis* Input::findAxis(std::string_view name) const {
    for (const KeyAxis& a : keyAxes_)
        if (a.name == name) return &a;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    if (const KeyAxis* a = findAxis(name)) return std::clamp(a->value + a->analog, -1.0f, 1.0f);
    for (std::size_t i = 0; i < kStickAxisNames.size(); ++i)
        if (name == kStickAxisNames[i]) return stickAxes_[i];
    if (name == "Mouse X") return viewDragActive() ? mouseDelta_.x * kMouseAxisPerPixel : 0.0f;
    if (name == "Mouse Y") return viewDragActive() ? mouseDelta_.y * kMouseAxisPerPixel : 0.0f;
    if (name == "Mouse ScrollWheel") return scroll_ * kScrollAxisPerNotch;
    return 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    if (const KeyAxis* a = findAxis(name)) {
        const float analog = a->analog > 0.0f ? 1.0f : (a->analog < 0.0f ? -1.0f : 0.0f);
        return std::clamp(a->raw + analog, -1.0f, 1.0f);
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

void Input::claimPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) p.claimed = true;
    for (Pointer& p : fedPointers_)
        if (p.id == id && p.down) p.claimed = true;
}

void Input::keyEvent(KeyCode key, bool down) {
    if (tap_) tap_->onKey(key, down);
    const auto i = index(key);
    if (!i) return;
    if (!down && fed_[*i] && !(state_[*i] & kHeld)) tapped_[*i] = 1;  // went down and up between two frames
    fed_[*i] = down ? 1 : 0;
}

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
    if (down) fedPointers_.push_back(pressedPointer(id, position));
}

void Input::setAnalogAxis(std::string_view name, float value) {
    if (tap_) tap_->onAnalogAxis(name, value);
    for (KeyAxis& a : keyAxes_)
        if (a.name == name) a.analog = std::clamp(value, -1.0f, 1.0f);
    for (std::size_t i = 0; i < kStickAxisNames.size(); ++i)
        if (name == kStickAxisNames[i]) stickAxes_[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::releaseAll() {
    if (tap_) tap_->onReleaseAll();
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
    heldCount_ = 0;
    for (KeyCode key : in.heldKeys) {
        const auto i = index(key);
        if (!i) continue;
        state_[*i] = kHeld;
        fed_[*i] = 1;
        ++heldCount_;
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

void Input::textEvent(std::string_view utf8) { fedText_ += utf8; }

void Input::fileDropEvent(std::string path) { fedDroppedFiles_.push_back(std::move(path)); }

void Input::beginFrame(float unscaledDt) {
    // Swapped, not copied: a frame without typing allocates nothing.
    typedText_.swap(fedText_);
    fedText_.clear();
    droppedFiles_.swap(fedDroppedFiles_);
    fedDroppedFiles_.clear();
    anyKeyDown_ = false;
    heldCount_ = 0;
    for (std::size_t i = 0; i < state_.size(); ++i) {
        const bool before = state_[i] & kHeld;
        bool now = fed_[i] != 0;
        if (tapped_[i]) {
            now = true;        // show the tap as held for this frame ...
            tapped_[i] = 0;    // ... and released in the next
            fed_[i] = 0;
        }
        state_[i] = static_cast<std::uint8_t>((now ? kHeld : 0) | (before ? kHeldBefore : 0));
        if (now && !before) anyKeyDown_ = true;
        if (now) ++heldCount_;
    }

    // Pointers: a press shows for one frame, a release for one frame, a tap as a press then a release.
    pointers_.clear();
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
                p = pressedPointer(p.id, p.repressAt);
                p.releasedThisFrame = tap;
            } else {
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
        const bool pos = getKey(a.positive) || getKey(a.altPositive);
        const bool neg = getKey(a.negative) || getKey(a.altNegative);
        a.raw = static_cast<float>(pos) - static_cast<float>(neg);
        if (a.raw != 0.0f) {
            // Reversing snaps through zero first, as a driver lets go before steering the other way.
            if (a.value * a.raw < 0.0f) a.value = 0.0f;
            a.value = moveToward(a.value, a.raw, kAxisSensitivity * unscaledDt);
        } else {
            a.value = moveToward(a.value, 0.0f, kAxisGravity * unscaledDt);
        }
    }
}

}  // namespace sw
