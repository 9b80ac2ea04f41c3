// The text of scenario probe lines: compact JSON with ", " and ": " separators, vectors as
// [x, y, z], quaternions as [x, y, z, w], colours as [r, g, b, a] of 0-255, and numbers with the
// fewest digits that read back as the same value (a float as a float, a double as a double).
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Value.h"

namespace sw {

// Appends a number: shortest float digits when d is exactly a float, else shortest double digits.
void appendNumber(std::string& out, double d);
// Appends a JSON string literal (bad UTF-8 is replaced, never thrown on).
void appendString(std::string& out, std::string_view s);
// Appends any reflected value.
void appendValue(std::string& out, const Value& v);

}  // namespace sw
