// ParkingTrigger: one wheel position of a parking bay. While the vehicle ("Player") or its trailer
// ("Trailer") is inside, it holds the manager's wheel flag of its number (1 to 4: t0 to t3).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class ParkingManager;

class ParkingTrigger : public Component {
    SW_COMPONENT(ParkingTrigger)
public:
    static void reflect(TypeBuilder<ParkingTrigger>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int tNum = 0;  // wheel flag number, 1 to 4; any other number sets no flag
    Ref<ParkingManager> tManager;

private:
    void setFlag(const Collider& other, bool inside);
};

}  // namespace sw
