// ProfileBadge: the player's profile on the main menu: the stored name, age and favourite machine
// on one line, or an invitation to make a profile while none is stored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class ProgressStore;
class RawImage;
class Text;

class ProfileBadge : public Component {
    SW_COMPONENT(ProfileBadge)
public:
    static void reflect(TypeBuilder<ProfileBadge>& t);

    void Start() override;
    // Shows the stored profile again (after the form saved it).
    void Refresh();

    // The line shown for a stored profile: "Name, 12 · Forklift fan"; names and machines as stored
    // are cleaned first, so a damaged store shows no control characters or overlong names.
    [[nodiscard]] static std::string line(const ProgressStore& store, const std::vector<std::string>& machineNames);

    Ref<Text> label;
    Ref<RawImage> avatar;  // shown with the stored avatar picture, hidden while there is none
    std::vector<std::string> machineNames{"Mobile crane", "Forklift", "Tractor", "Loader-backhoe"};
    std::string noProfileText = "No profile yet: press Profile";
};

}  // namespace sw
