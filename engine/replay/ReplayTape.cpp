/*
 * Records input fed between frames as one flat event list cut into frames, and feeds a recorded
 * frame back in the same order. The event handlers append to events_, and closeFrame turns
 * whatever arrived since the last close into a TapeFrame with a first index and a count.
 * closedEvents_ marks where the open frame's events begin, so code that changes events_ must keep
 * it in step.
 */
#include "engine/replay/ReplayTape.h"

#include "engine/core/World.h"

namespace sw {

bool TapeRecorder::fromGame() const { return world_ && world_->inFrame(); }

void TapeRecorder::clear() {
    frames_.clear();
    events_.clear();
    closedEvents_ = 0;
}

void TapeRecorder::dropClosed() {
    frames_.clear();
    // Pending events move down to index 0, hence the reset of closedEvents_: of 5 events with 3
    // closed, 2 stay.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(closedEvents_));
    closedEvents_ = 0;
}

void TapeRecorder::closeFrame(float dt) {
    // With 3 events closed and 5 held, the frame gets first event 3 and count 2.
    frames_.push_back(TapeFrame{dt, static_cast<std::uint32_t>(closedEvents_),
                                static_cast<std::uint32_t>(events_.size() - closedEvents_)});
    closedEvents_ = events_.size();
}

void TapeRecorder::moveInto(Replay& replay) {
    // Pending events belong to no frame, so they must go before the move.
    dropPending();
    replay.frames = std::move(frames_);
    replay.events = std::move(events_);
    clear();
}

void TapeRecorder::onKey(KeyCode key, bool down) {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::Key, static_cast<std::int32_t>(key), {}, 0.0f, down});
}

void TapeRecorder::onMouseMotion(float dxPixels, float dyPixels) {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::MouseMotion, 0, Vec2{dxPixels, dyPixels}, 0.0f, false});
}

void TapeRecorder::onMouseScroll(float notches) {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::MouseScroll, 0, {}, notches, false});
}

void TapeRecorder::onMouseMoveTo(Vec2 position) {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::MouseMoveTo, 0, position, 0.0f, false});
}

void TapeRecorder::onPointer(int id, Vec2 position, bool down) {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::Pointer, id, position, 0.0f, down});
}

void TapeRecorder::onAnalogAxis(std::string_view name, float value) {
    if (fromGame()) return;
    // The tape stores an index into kAnalogAxisNames, which feedTapeFrame looks up again, so
    // reordering that array changes what a tape means. A name not in it is not recorded.
    for (std::size_t i = 0; i < Input::kAnalogAxisNames.size(); ++i)
        if (Input::kAnalogAxisNames[i] == name)
            events_.push_back(TapeEvent{TapeEventKind::AnalogAxis, static_cast<std::int32_t>(i), {}, value, false});
}

void TapeRecorder::onReleaseAll() {
    if (fromGame()) return;
    events_.push_back(TapeEvent{TapeEventKind::ReleaseAll, 0, {}, 0.0f, false});
}

void feedTapeFrame(const Replay& replay, std::size_t frame, Input& input) {
    // at() throws std::out_of_range for an index outside the tape.
    const TapeFrame& f = replay.frames.at(frame);
    for (std::uint32_t i = 0; i < f.eventCount; ++i) {
        const TapeEvent& e = replay.events.at(f.firstEvent + i);
        switch (e.kind) {
            case TapeEventKind::Key:
                input.keyEvent(static_cast<KeyCode>(e.code), e.down);
                break;
            case TapeEventKind::MouseMotion:
                input.mouseMotion(e.position.x, e.position.y);
                break;
            case TapeEventKind::MouseScroll:
                input.mouseScroll(e.value);
                break;
            case TapeEventKind::MouseMoveTo:
                input.mouseMoveTo(e.position);
                break;
            case TapeEventKind::Pointer:
                input.pointerEvent(e.code, e.position, e.down);
                break;
            case TapeEventKind::AnalogAxis:
                input.setAnalogAxis(Input::kAnalogAxisNames.at(static_cast<std::size_t>(e.code)), e.value);
                break;
            case TapeEventKind::ReleaseAll:
                input.releaseAll();
                break;
        }
    }
}

}  // namespace sw
