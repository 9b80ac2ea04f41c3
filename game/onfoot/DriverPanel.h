// DriverPanel: marks a HUD object that belongs to the driver's seat (drive pads, gear buttons,
// gauges). The on-foot switch hides every one of them while the driver is out and shows them again
// when someone climbs in.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class DriverPanel : public Component {
    SW_COMPONENT(DriverPanel)
public:
    static void reflect(TypeBuilder<DriverPanel>& t);
};

}  // namespace sw
