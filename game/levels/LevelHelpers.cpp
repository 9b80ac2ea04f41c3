/*
 * Helpers that let level components treat scene references as optional, keep stored counters in
 * range and step a countdown by one frame.
 */
#include "game/levels/LevelHelpers.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"

namespace sw {

ProgressStore& progressStoreOf(const Component& c) {
    ProgressStore* store = c.world().service<ProgressStore>();
    // The reference is returned without a fallback, so the store must be registered before any
    // level component asks for it.
    assert(store && "level components need a ProgressStore registered on the world");
    return *store;
}

void addStoredInt(ProgressStore& store, std::string_view key, std::int32_t delta) {
    // Saturates instead of wrapping: a counter at its limit stays there rather than turning negative.
    const std::int64_t sum = std::int64_t{store.getInt(key)} + delta;
    // The sum is taken in 64 bits so it cannot overflow before the clamp: 2147483647 + 1 is stored
    // as 2147483647.
    store.setInt(key, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                          std::numeric_limits<std::int32_t>::max())));
}

void setActiveIfSet(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

void setTextIfSet(const Ref<Text>& text, std::string_view value) {
    if (Text* t = text.get()) t->text = std::string(value);
}

void setTextObjectActive(const Ref<Text>& text, bool active) {
    if (Text* t = text.get()) t->gameObject().setActive(active);
}

std::string plainDecimal(float value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    assert(ec == std::errc() && "a float always fits in 32 characters");
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), end);
}

std::string flooredInt(float value) {
    // floor rounds towards minus infinity where the cast alone would cut towards zero: -0.5 gives
    // "-1", 59.9 gives "59".
    return std::to_string(static_cast<long long>(std::floor(value)));
}

bool countdownTick(float& minutes, float& seconds, float dt, const Ref<Text>& text,
                   std::string (*runningText)(float minutes, float seconds)) {
    // Borrowing a minute takes a frame of its own: 1 and 0 become 0 and 59, with dt not subtracted
    // and the text left as it was.
    if (seconds <= 0.0f) {
        seconds = 59.0f;
        if (minutes >= 1.0f) {
            minutes -= 1.0f;
        } else {
            // Exact zeros make later calls land here again, still returning true and showing
            // "0:00".
            seconds = 0.0f;
            minutes = 0.0f;
            setTextIfSet(text, flooredInt(minutes) + ":0" + flooredInt(seconds));
        }
    } else {
        seconds -= dt;
        // seconds itself may drop just below zero, so only the shown value is clamped; with no
        // minutes left, this same frame already returns true.
        setTextIfSet(text, runningText(minutes, std::max(0.0f, seconds)));
    }
    return minutes <= 0.0f && seconds <= 0.0f;
}

}  // namespace sw
