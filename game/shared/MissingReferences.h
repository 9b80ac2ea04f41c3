// MissingReferences: gathers the names of a component's scene references that are not set, so that
// its start-up check reports them all in one warning instead of one line each.
#pragma once

#include <string>
#include <string_view>

namespace sw {

class Component;

class MissingReferences {
public:
    // Notes name as missing unless present.
    void need(bool present, std::string_view name);
    [[nodiscard]] bool empty() const { return names_.empty(); }
    // The missing names, comma-separated in the order they were noted.
    [[nodiscard]] const std::string& names() const { return names_; }
    // Warns "<owner>: scene references not set: a, b; their steps are skipped" when any is missing;
    // call once from the owner's start-up check.
    void report(const Component& owner) const;

private:
    std::string names_;
};

}  // namespace sw
