/*
 * Converts a held value to a number or names its kind, by testing which alternative the variant
 * holds.
 */
#include "engine/scene/Value.h"

#include <cmath>

namespace sw {

// Anything that is not a number reads as 0.0, so use isNumber first to tell the two apart.
double Value::toDouble() const {
    if (is<double>()) return as<double>();
    if (is<std::int64_t>()) return static_cast<double>(as<std::int64_t>());
    if (is<bool>()) return as<bool>() ? 1.0 : 0.0;
    return 0.0;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t Value::toInt() const {
    if (is<std::int64_t>()) return as<std::int64_t>();
    if (is<double>()) return static_cast<std::int64_t>(std::llround(as<double>()));
    if (is<bool>()) return as<bool>() ? 1 : 0;
    return 0;
}

// The case numbers follow the order of types in Value::Storage, so both must change together.
const char* Value::kindName() const {
    switch (v_.index()) {
        case 0: return "nothing";
        case 1: return "a boolean";
        case 2: return "an integer";
        case 3: return "a number";
        case 4: return "a string";
        case 5: return "a 2-vector";
        case 6: return "a 3-vector";
        case 7: return "a rotation";
        case 8: return "a colour";
        case 9: return "an object reference";
        case 10: return "a component reference";
        case 11: return "a resource";
        default: return "a list";
    }
}

}  // namespace sw
