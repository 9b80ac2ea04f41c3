/*
 * Turns the stored profile into one line of text and shows it, with the avatar picture, on the
 * menu. Start and Refresh take the same path, and the profile form calls Refresh after a save, so
 * the badge keeps no copy that could go stale. The static line needs just a store and the machine
 * names.
 */
#include "game/profile/ProfileBadge.h"

#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "game/garage/StoredPictures.h"
#include "game/levels/LevelHelpers.h"
#include "game/profile/ProfileKeys.h"

namespace sw {

std::string ProfileBadge::line(const ProgressStore& store, const std::vector<std::string>& machineNames) {
    const std::string name = InputField::clean(store.getString(kPlayerNameKey), kPlayerNameLetters, InputContentType::Standard);
    // Without a name there is no profile, so a stored age or machine alone shows nothing.
    if (name.empty()) return {};
    std::string out = name;
    const int age = store.getInt(kPlayerAgeKey);
    // Age 0 means not given; it and other out-of-range values are left out.
    if (age >= kMinPlayerAge && age <= kMaxPlayerAge) out += ", " + std::to_string(age);
    const int machine = store.getInt(kPlayerTruckKey);
    // The bytes C2 B7 are a middle dot in UTF-8. An index outside machineNames drops this part but
    // keeps the name and age.
    if (machine >= 0 && machine < static_cast<int>(machineNames.size()))
        out += " \xC2\xB7 " + machineNames[static_cast<std::size_t>(machine)] + " fan";
    return out;
}

void ProfileBadge::Start() { Refresh(); }

void ProfileBadge::Refresh() {
    const ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    const std::string shown = line(*store, machineNames);
    setTextIfSet(label, shown.empty() ? noProfileText : shown);
    if (RawImage* image = avatar.get()) {
        ResourceLibrary* resources = world().service<ResourceLibrary>();
        Sprite* picture = resources ? garage::avatarPicture(*store, *resources, &log()) : nullptr;
        image->texture = picture;
        image->gameObject().setActive(picture != nullptr);
    }
}

void ProfileBadge::reflect(TypeBuilder<ProfileBadge>& t) {
    t.field("label", &ProfileBadge::label)
        .field("avatar", &ProfileBadge::avatar)
        .field("machineNames", &ProfileBadge::machineNames)
        .field("noProfileText", &ProfileBadge::noProfileText)
        .method("Refresh", &ProfileBadge::Refresh);
}

}  // namespace sw
