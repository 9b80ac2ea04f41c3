// TriggerFrontBack: the front or back end of a parking bay. Holds the manager's tFront (or tBack)
// while the vehicle's marker tagged "Front" (or "Back") is inside.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class ParkingManager;

enum class TriggerType { Front = 0, Back = 1 };
template <>
struct EnumNames<TriggerType> {
    static constexpr std::array names{"Front", "Back"};
};

class TriggerFrontBack : public Component {
    SW_COMPONENT(TriggerFrontBack)
public:
    static void reflect(TypeBuilder<TriggerFrontBack>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Ref<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

private:
    void setFlag(const Collider& other, bool inside);
};

}  // namespace sw
