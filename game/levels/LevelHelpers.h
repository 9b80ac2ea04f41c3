// Small steps shared by the level components: reaching the progress store, switching optional
// scene objects and texts, and the number formats of the mission texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace sw {

class Component;
class Object;
class ProgressStore;
class Text;

// The world's progress store; every level component needs one, so its absence is a setup error.
[[nodiscard]] ProgressStore& progressStoreOf(const Component& c);
// Adds delta to the stored integer under key (absent reads 0).
void addStoredInt(ProgressStore& store, std::string_view key, std::int32_t delta);

// Sets an optional scene object active or inactive; an unset reference skips the step.
void setActiveIfSet(const Ref<Object>& object, bool active);
// Sets an optional text; an unset reference skips the step.
void setTextIfSet(const Ref<Text>& text, std::string_view value);
// Sets the scene object that carries an optional text active or inactive.
void setTextObjectActive(const Ref<Text>& text, bool active);

// A float in its shortest plain decimal form: 2 prints "2", 2.5 prints "2.5".
[[nodiscard]] std::string plainDecimal(float value);
// value rounded down to a whole number, as a decimal integer.
[[nodiscard]] std::string flooredInt(float value);

// One frame of a minutes : seconds countdown, shared by the mission manager and TimeDown. While
// running it shows runningText(minutes, seconds) on text; at the end it shows the zero time. Returns
// true once the time has run out.
bool countdownTick(float& minutes, float& seconds, float dt, const Ref<Text>& text,
                   std::string (*runningText)(float minutes, float seconds));

}  // namespace sw
