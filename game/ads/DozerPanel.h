// The dozer mode's success panel, as a level-skip video reaches it: the first active one in the
// loaded scenes is asked to continue to the next level.
#pragma once

namespace sw {

class World;

// Implemented by the dozer success panel: advance the dozer level pair and reload the scene.
class DozerPanel {
public:
    virtual ~DozerPanel() = default;
    virtual void Continue() = 0;
};

// The first active component in the loaded scenes that is a dozer success panel, or nullptr.
[[nodiscard]] DozerPanel* findDozerPanel(const World& world);

}  // namespace sw
