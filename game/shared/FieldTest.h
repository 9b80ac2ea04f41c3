// FieldTest: a condition on one component's field, written as text in a scene ("onOffCrane_Bool ==
// true", "limitHook > 0.5", "text != \"0\"") and read through reflection, so a scene can show,
// hide or guide by any field of any component, private ones included.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Value.h"

namespace sw {

class Component;
class TypeRegistry;
struct FieldInfo;

class FieldTest {
public:
    enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

    // Reads "field op literal" (op: == != < > <= >=; literal: true, false, a number, a "string", or
    // null to ask whether a reference is set).
    // Returns false with a message naming what was wrong.
    bool parse(std::string_view text, std::string& error);
    // True when the field of c passes the test; false (with error set) when c lacks the field.
    [[nodiscard]] bool holds(const TypeRegistry& types, const Component& c, std::string& error) const;

    [[nodiscard]] const std::string& field() const { return field_; }

private:
    [[nodiscard]] const FieldInfo* fieldOf(const TypeRegistry& types, const Component& c, std::string& error) const;

    std::string field_;
    Op op_ = Op::Equal;
    Value literal_;
    // The field as last found, for the registry and component type it was found in: a test runs
    // every frame on the same component, so the by-name lookup is done once.
    mutable const TypeRegistry* foundIn_ = nullptr;
    mutable const char* foundForType_ = nullptr;
    mutable const FieldInfo* found_ = nullptr;
};

}  // namespace sw
