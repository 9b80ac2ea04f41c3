// MethodBinding: a handler that calls a named method of a component with fixed arguments, as
// scene files bind button events ("Path:Component.method" with "args").
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"

namespace sw {

class Log;

// "Path/To/Object:Component.member" split into its parts.
struct MemberPath {
    std::string objectPath;
    std::string component;
    std::string member;
};
// Splits text; returns false when it does not have the form "Path:Component.member".
bool parseMemberPath(std::string_view text, MemberPath& out);

struct MethodBinding {
    Ref<Component> target;
    std::string componentType;  // as written in the file
    const MethodInfo* method = nullptr;
    Value::List args;
    Log* log = nullptr;

    // Calls the method; a destroyed target does nothing, a failing call is logged.
    void operator()() const;
};

}  // namespace sw
