#include "game/crane/ONOFFTruckCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"

namespace sw {

void ONOFFTruckCrane::reflect(TypeBuilder<ONOFFTruckCrane>& t) {
    t.field("keyControllerScript", &ONOFFTruckCrane::keyControllerScript);
    t.field("startEngine", &ONOFFTruckCrane::startEngine);
    t.field("stopEngine", &ONOFFTruckCrane::stopEngine);
    t.privateField("startEngineIE_Bool", &ONOFFTruckCrane::startEngineIE_Bool);
    t.field("cameraCranTruck", &ONOFFTruckCrane::cameraCranTruck);
    t.field("camCabine", &ONOFFTruckCrane::camCabine);
    t.field("cameraOrbitCarScript", &ONOFFTruckCrane::cameraOrbitCarScript);
    t.field("materialTruck", &ONOFFTruckCrane::materialTruck);
    t.field("headlights_Truck", &ONOFFTruckCrane::headlights_Truck);
    t.field("turnIndicatorTruck", &ONOFFTruckCrane::turnIndicatorTruck);
    t.field("carControllerTruck", &ONOFFTruckCrane::carControllerTruck);
    t.field("sound_Truck", &ONOFFTruckCrane::sound_Truck);
    t.privateField("startEngineIE_Sound_Truck", &ONOFFTruckCrane::startEngineIE_Sound_Truck);
    t.field("startTruck_Bool", &ONOFFTruckCrane::startTruck_Bool);
    t.privateField("onBlockTruck_Bool", &ONOFFTruckCrane::onBlockTruck_Bool);
    t.field("com1", &ONOFFTruckCrane::com1);
    t.field("dop1", &ONOFFTruckCrane::dop1);
    t.field("dop2", &ONOFFTruckCrane::dop2);
    t.field("trailer2", &ONOFFTruckCrane::trailer2);
    t.privateField("OnTrailer2_Bool", &ONOFFTruckCrane::OnTrailer2_Bool);
    t.field("trailerTruck", &ONOFFTruckCrane::trailerTruck);
    t.field("trailer2Image", &ONOFFTruckCrane::trailer2Image);
    t.field("iconFrame", &ONOFFTruckCrane::iconFrame);
    t.privateField("OnImageOnTraile2", &ONOFFTruckCrane::OnImageOnTraile2);
    t.field("materialCrane", &ONOFFTruckCrane::materialCrane);
    t.field("headlights_Crane", &ONOFFTruckCrane::headlights_Crane);
    t.field("turnIndicatorCrane", &ONOFFTruckCrane::turnIndicatorCrane);
    t.field("carControllerCrane", &ONOFFTruckCrane::carControllerCrane);
    t.field("sound_Crane", &ONOFFTruckCrane::sound_Crane);
    t.privateField("startEngineIE_Sound_Crane", &ONOFFTruckCrane::startEngineIE_Sound_Crane);
    t.privateField("startCrane_Bool", &ONOFFTruckCrane::startCrane_Bool);
    t.privateField("onBlockCrane_Bool", &ONOFFTruckCrane::onBlockCrane_Bool);
    t.privateField("keyOnCrane_Bool", &ONOFFTruckCrane::keyOnCrane_Bool);
    t.field("craneControllerScript", &ONOFFTruckCrane::craneControllerScript);
    t.field("onOffCrane_Bool", &ONOFFTruckCrane::onOffCrane_Bool);
    t.privateField("onCameraCabine_Bool", &ONOFFTruckCrane::onCameraCabine_Bool);
    t.field("checkOoOffCraneTruck", &ONOFFTruckCrane::checkOoOffCraneTruck);
    t.field("headlightsImage", &ONOFFTruckCrane::headlightsImage);
    t.field("turnIndicatorImage", &ONOFFTruckCrane::turnIndicatorImage);
    t.privateField("keyHeadlights_Bool", &ONOFFTruckCrane::keyHeadlights_Bool);
    t.privateField("keyTurnIndicator_Bool", &ONOFFTruckCrane::keyTurnIndicator_Bool);
    t.field("turnIndicatorSound", &ONOFFTruckCrane::turnIndicatorSound);
    t.privateField("turnIndicatorIE_Bool", &ONOFFTruckCrane::turnIndicatorIE_Bool);
    t.privateField("turnIndicatorIE_Start_Bool", &ONOFFTruckCrane::turnIndicatorIE_Start_Bool);
    t.field("craneController", &ONOFFTruckCrane::craneController);
    t.field("InfoPanelCraneScript", &ONOFFTruckCrane::InfoPanelCraneScript);
}

}  // namespace sw
