// VehicleLoader: on a mode's vehicle, puts the machine the player chose in the garage into the
// level as the scene loads: its body's mass and drag, the drive controller's torques with the
// bought upgrades, a crane carrier's boom reach, and its paint, parts and plate picture. The
// stock machine without upgrades, paint or parts is left exactly as the prefab made it.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class VehicleLoader : public Component {
    SW_COMPONENT(VehicleLoader)
public:
    static void reflect(TypeBuilder<VehicleLoader>& t);

    // Runs before any Start, so the drive controller starts with the machine's numbers.
    void Awake() override;

    std::string mode;  // the mode's scene name: "vinc", "forklift", "traktor" or "dozer"

private:
    int machine = -1;  // global index of the machine put in place (-1 until loaded)
    void applyNumbers(int index);
};

}  // namespace sw
