/*
 * Builds one comma-separated list of the names noted as missing, which report turns into a single
 * warning, or into nothing when the list is empty.
 */
#include "game/shared/MissingReferences.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace sw {

void MissingReferences::need(bool present, std::string_view name) {
    if (present) return;
    if (!names_.empty()) names_ += ", ";
    names_ += name;
}

void MissingReferences::report(const Component& owner) const {
    if (names_.empty()) return;
    owner.log().warning(owner.describe() + ": scene references not set: " + names_ + "; their steps are skipped");
}

}  // namespace sw
