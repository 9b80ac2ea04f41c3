/*
 * Splits a "Path:Component.member" text into its parts and calls a bound component method, logging
 * a failure under the same form of name.
 */
#include "engine/scene/MethodBinding.h"

#include "engine/core/Log.h"

namespace sw {

// "UI/Menu:Panel.open" gives "UI/Menu", "Panel" and "open".
bool parseMemberPath(std::string_view text, MemberPath& out) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view member = text.substr(colon + 1);
    const auto dot = member.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) return false;
    out.objectPath = std::string(text.substr(0, colon));
    out.component = std::string(member.substr(0, dot));
    out.member = std::string(member.substr(dot + 1));
    // A second dot is refused after out has been filled, so rely on out only when this returns
    // true.
    return out.member.find('.') == std::string::npos;
}

void MethodBinding::operator()() const {
    Component* c = target.get();
    if (!c || !method) return;
    Value result;
    std::string error;
    // The method's result is dropped; without a log, a failure passes silently.
    if (!method->invoke(c, args, result, error) && log)
        log->error(c->gameObject().path() + ":" + componentType + "." + method->name + ": " + error);
}

}  // namespace sw
