// CollisionItem: an obstacle. Each hit by the player ("Player") outside its 3-second cool-down adds
// to the mission manager's collision count; the fourth counted hit fails the level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class ParkingManager;

class CollisionItem : public Component {
    SW_COMPONENT(CollisionItem)
public:
    static void reflect(TypeBuilder<CollisionItem>& t);

    void Start() override;
    void OnCollisionEnter(Collision& collision) override;

    Ref<ParkingManager> triggerManager;  // replaced at start by the manager tagged "Manager"

    [[nodiscard]] bool coolingDown() const { return CanCollid; }

protected:
    // Runs on every counted hit, after the alarm sound.
    virtual void onCountedHit() {}

private:
    Sequence CoolDown();
    void failLevel(ParkingManager& m);

    bool CanCollid = false;  // true during the cool-down after a counted hit
};

}  // namespace sw
