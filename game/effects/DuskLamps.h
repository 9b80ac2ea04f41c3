// DuskLamps: site floodlights that come on when the player picks the dusk sky and go out under the
// others, lighting the ground with their lights and glowing their lamp heads.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Light;
class Material;
class MeshRenderer;

class DuskLamps : public Component {
    SW_COMPONENT(DuskLamps)
public:
    static void reflect(TypeBuilder<DuskLamps>& t);

    // Follows the sky in force: on under `sky`, off under any other (or none).
    void Update() override;

    [[nodiscard]] bool lit() const { return state_ == State::On; }

    Material* sky = nullptr;            // the sky the lamps burn under (scenes: "skyDusk")
    std::vector<Ref<Light>> lights;     // what lights the ground
    std::vector<Ref<MeshRenderer>> lamps;  // lamp heads that glow while on
    Color glow = Color::rgba8(255, 235, 190);

private:
    enum class State { Unknown, Off, On };
    State state_ = State::Unknown;
};

}  // namespace sw
