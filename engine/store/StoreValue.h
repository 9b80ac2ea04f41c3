// StoreValue: one value of the progress store — a 32-bit integer, a 32-bit float or a text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace sw {

using StoreValue = std::variant<std::int32_t, float, std::string>;

// Every key of a store with its value, ordered by key; std::less<> allows lookups by string_view.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// "int", "float" or "text", for listings and messages.
[[nodiscard]] const char* storeKindName(const StoreValue& value);

}  // namespace sw
