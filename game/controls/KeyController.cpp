/*
 * Registers every key field of KeyController with the reflection system, each under the name of
 * its member. There is no other code here: the component only holds data, and reflect is the one
 * method it defines. The name strings are written out by hand, so they do not follow when a member
 * is renamed.
 */
#include "game/controls/KeyController.h"

#include "engine/scene/Reflection.h"

namespace sw {

// A new key needs both a member in the header and a line here; a member without its line still
// compiles, but reflection does not know it. The odd spellings, such as headlinghts and
// uPTruckLift, are part of the registered names.
void KeyController::reflect(TypeBuilder<KeyController>& t) {
    t.field("cameraOnMouse", &KeyController::cameraOnMouse);
    t.field("cameraCraneA_B", &KeyController::cameraCraneA_B);
    t.field("beepSound", &KeyController::beepSound);
    t.field("handBrake", &KeyController::handBrake);
    t.field("headlinghts", &KeyController::headlinghts);
    t.field("turning", &KeyController::turning);
    t.field("uPTruckLift", &KeyController::uPTruckLift);
    t.field("downTruckLift", &KeyController::downTruckLift);
    t.field("rotationCraneLeft", &KeyController::rotationCraneLeft);
    t.field("rotationCraneRight", &KeyController::rotationCraneRight);
    t.field("arrowUp", &KeyController::arrowUp);
    t.field("arrowDown", &KeyController::arrowDown);
    // The forward and back keys share arrow_AB, so these three fields work as one set; the hook
    // fields below follow the same pattern.
    t.field("arrowForward_A", &KeyController::arrowForward_A);
    t.field("arrowBack_B", &KeyController::arrowBack_B);
    t.field("arrow_AB", &KeyController::arrow_AB);
    t.field("hookUp_A", &KeyController::hookUp_A);
    t.field("hookDown_B", &KeyController::hookDown_B);
    t.field("hook_AB", &KeyController::hook_AB);
    t.field("onOffHook", &KeyController::onOffHook);
    t.field("cargoCapture", &KeyController::cargoCapture);
    t.field("rotationHookLeft", &KeyController::rotationHookLeft);
    t.field("rotationHookRight", &KeyController::rotationHookRight);
    t.field("onOffCrane", &KeyController::onOffCrane);
    // Four corners with three keys each, then the same again for supportsLift. All these members
    // have the same type, so a name paired with the wrong member would compile without a warning.
    t.field("supportsFL_A", &KeyController::supportsFL_A);
    t.field("supportsFL_B", &KeyController::supportsFL_B);
    t.field("supportsFL_AB", &KeyController::supportsFL_AB);
    t.field("supportsFR_A", &KeyController::supportsFR_A);
    t.field("supportsFR_B", &KeyController::supportsFR_B);
    t.field("supportsFR_AB", &KeyController::supportsFR_AB);
    t.field("supportsBL_A", &KeyController::supportsBL_A);
    t.field("supportsBL_B", &KeyController::supportsBL_B);
    t.field("supportsBL_AB", &KeyController::supportsBL_AB);
    t.field("supportsBR_A", &KeyController::supportsBR_A);
    t.field("supportsBR_B", &KeyController::supportsBR_B);
    t.field("supportsBR_AB", &KeyController::supportsBR_AB);
    t.field("supportsLiftFL_A", &KeyController::supportsLiftFL_A);
    t.field("supportsLiftFL_B", &KeyController::supportsLiftFL_B);
    t.field("supportsLiftFL_AB", &KeyController::supportsLiftFL_AB);
    t.field("supportsLiftFR_A", &KeyController::supportsLiftFR_A);
    t.field("supportsLiftFR_B", &KeyController::supportsLiftFR_B);
    t.field("supportsLiftFR_AB", &KeyController::supportsLiftFR_AB);
    t.field("supportsLiftBL_A", &KeyController::supportsLiftBL_A);
    t.field("supportsLiftBL_B", &KeyController::supportsLiftBL_B);
    t.field("supportsLiftBL_AB", &KeyController::supportsLiftBL_AB);
    t.field("supportsLiftBR_A", &KeyController::supportsLiftBR_A);
    t.field("supportsLiftBR_B", &KeyController::supportsLiftBR_B);
    t.field("supportsLiftBR_AB", &KeyController::supportsLiftBR_AB);
    t.field("joinTrailer", &KeyController::joinTrailer);
    t.field("openTrailer", &KeyController::openTrailer);
}

}  // namespace sw
