// KeyController: the key map of the crane-truck scene. One per scene; every component that reads the
// keyboard holds it as keyControllerScript and polls the key in the matching field each frame.
// It has no behaviour. The scene assigns every key (default layout: docs/controls.md); a field left
// unassigned holds KeyCode::None, which is never held.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;

class KeyController : public Component {
    SW_COMPONENT(KeyController)
public:
    static void reflect(TypeBuilder<KeyController>& t);

    // Cameras, horn, brake, lights.
    KeyCode cameraOnMouse = KeyCode::None;   // pressed: free the cursor; released: mouse-look again
    KeyCode cameraCraneA_B = KeyCode::None;  // outside camera / cab camera
    KeyCode beepSound = KeyCode::None;       // horn
    KeyCode handBrake = KeyCode::None;       // held: rear wheels braked
    KeyCode headlinghts = KeyCode::None;     // headlights on / off
    KeyCode turning = KeyCode::None;         // turn indicators on / off
    KeyCode uPTruckLift = KeyCode::None;     // truck body up
    KeyCode downTruckLift = KeyCode::None;   // truck body down

    // Crane superstructure.
    KeyCode rotationCraneLeft = KeyCode::None;   // slew, positive sense
    KeyCode rotationCraneRight = KeyCode::None;  // slew, negative sense
    KeyCode arrowUp = KeyCode::None;             // boom step Arron0UP
    KeyCode arrowDown = KeyCode::None;           // boom step Arron0DOWN
    KeyCode arrowForward_A = KeyCode::None;      // telescope toward the forward positions (with arrow_AB)
    KeyCode arrowBack_B = KeyCode::None;         // telescope toward the back positions (with arrow_AB)
    KeyCode arrow_AB = KeyCode::None;
    KeyCode hookUp_A = KeyCode::None;    // rope limit grows (with hook_AB)
    KeyCode hookDown_B = KeyCode::None;  // rope limit shrinks (with hook_AB)
    KeyCode hook_AB = KeyCode::None;
    KeyCode onOffHook = KeyCode::None;          // release / stow the hook
    KeyCode cargoCapture = KeyCode::None;       // sling / release the cargo under the hook
    KeyCode rotationHookLeft = KeyCode::None;   // nothing reacts to it
    KeyCode rotationHookRight = KeyCode::None;  // nothing reacts to it
    KeyCode onOffCrane = KeyCode::None;         // driving / crane mode

    // Outrigger racks: A toward up, B toward down, AB the corner's modifier.
    KeyCode supportsFL_A = KeyCode::None;
    KeyCode supportsFL_B = KeyCode::None;
    KeyCode supportsFL_AB = KeyCode::None;
    KeyCode supportsFR_A = KeyCode::None;
    KeyCode supportsFR_B = KeyCode::None;
    KeyCode supportsFR_AB = KeyCode::None;
    KeyCode supportsBL_A = KeyCode::None;
    KeyCode supportsBL_B = KeyCode::None;
    KeyCode supportsBL_AB = KeyCode::None;
    KeyCode supportsBR_A = KeyCode::None;
    KeyCode supportsBR_B = KeyCode::None;
    KeyCode supportsBR_AB = KeyCode::None;

    // Outrigger supports: A toward forward, B toward back, AB the corner's modifier.
    KeyCode supportsLiftFL_A = KeyCode::None;
    KeyCode supportsLiftFL_B = KeyCode::None;
    KeyCode supportsLiftFL_AB = KeyCode::None;
    KeyCode supportsLiftFR_A = KeyCode::None;
    KeyCode supportsLiftFR_B = KeyCode::None;
    KeyCode supportsLiftFR_AB = KeyCode::None;
    KeyCode supportsLiftBL_A = KeyCode::None;
    KeyCode supportsLiftBL_B = KeyCode::None;
    KeyCode supportsLiftBL_AB = KeyCode::None;
    KeyCode supportsLiftBR_A = KeyCode::None;
    KeyCode supportsLiftBR_B = KeyCode::None;
    KeyCode supportsLiftBR_AB = KeyCode::None;

    // Trailers.
    KeyCode joinTrailer = KeyCode::None;  // couple / uncouple the semi-trailer
    KeyCode openTrailer = KeyCode::None;  // open / close the trailer covers
};

}  // namespace sw
