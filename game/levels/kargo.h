// kargo: a delivery zone. Counts each piece tagged "kaya" that enters its trigger, freezes it in
// place, and finishes the level through the mission manager when the required number has arrived.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;
class Transform;
class ParkingManager;

class kargo : public Component {
    SW_COMPONENT(kargo)
public:
    static void reflect(TypeBuilder<kargo>& t);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<Object> myPrefab;     // the zone's marker, switched off when the delivery is complete
    Ref<Transform> objeyeri;  // kept for the scenes' data; no step reads it
    int kargosayisi = 0;      // pieces required

    // Pieces counted so far.
    [[nodiscard]] int counted() const { return sayi; }

private:
    int sayi = 0;  // pieces counted so far
    Ref<ParkingManager> level;
};

}  // namespace sw
