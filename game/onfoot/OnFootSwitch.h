// OnFootSwitch: takes the driver out of the machine and back in, one per scene. In the cab, its key
// (or the pad's button, or the on-screen button) gets out beside the cab door once the machine
// stands still: the machine's controls and driver panels go off, its cameras off, and the walker
// appears at the door with its own eye camera. On foot, the same key climbs into the nearest
// machine whose door is within reach, and everything that was on comes back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;
class Camera;
class CabDoor;
class DriverPanel;

class OnFootSwitch : public Component {
    SW_COMPONENT(OnFootSwitch)
public:
    static void reflect(TypeBuilder<OnFootSwitch>& t);

    // Hides the walker, or (startOnFoot) empties every cab and starts on foot.
    void Start() override;
    // Reads whether one can get out or in now, and the key.
    void Update() override;

    // Bound to the on-screen button: gets out, or in, whichever applies now.
    void toggle();
    // Gets out of the machine being driven if it stands still; false if not.
    bool getOut();
    // Climbs into the nearest machine within reach of its door; false if none.
    bool getIn();

    Ref<Object> walker;   // the walker (CharacterController, OnFootController, eye camera)
    KeyCode key = KeyCode::Home;
    KeyCode padKey = KeyCode::PadGuide;  // the pad's guide (home) button, free in every machine's layout
    bool startOnFoot = false;

private:
    [[nodiscard]] CabDoor* driven() const;
    [[nodiscard]] CabDoor* nearestDoor() const;
    void leaveSeat();
    void takeSeat();

    bool onFoot = false;
    bool walking = false;  // on foot with the clock running: the walking controls show
    bool canGetOut = false;
    bool canGetIn = false;
    Ref<CabDoor> seat;                  // the machine being driven, or last driven
    std::vector<Ref<Camera>> cameras;   // switched off while on foot
    std::vector<Ref<DriverPanel>> panels;  // hidden while on foot
};

}  // namespace sw
