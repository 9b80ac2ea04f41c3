// ONOFFTruckCrane: the power and mode switch of the crane scene — engine start and stop of the truck
// and the crane carrier (one at a time), driving / crane mode, headlights, turn indicators, the cab
// camera and the truck's trailer set-up. This class holds the data model; its behaviour is added with
// the power and mode operations. References to components whose types live with the vehicles and
// cameras (drive controllers, orbit camera, semi-trailer) are held as plain component references
// until those types are part of the build; scene files name them by type as usual.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class AudioClip;
class AudioSource;
class Camera;
class Material;
class Light;
class Image;
class Object;
class CraneController;
class CarControllerCrane;
class InfoPanelCrane;

class ONOFFTruckCrane : public Component {
    SW_COMPONENT(ONOFFTruckCrane)
public:
    static void reflect(TypeBuilder<ONOFFTruckCrane>& t);

    Ref<KeyController> keyControllerScript;
    AudioClip* startEngine = nullptr;
    AudioClip* stopEngine = nullptr;

private:
    bool startEngineIE_Bool = true;

public:
    Ref<Camera> cameraCranTruck;  // its audio source plays the starter, stop and indicator sounds
    Ref<Camera> camCabine;
    Ref<Component> cameraOrbitCarScript;  // the outside camera's CameraOrbitCar
    Material* materialTruck = nullptr;
    std::vector<Ref<Light>> headlights_Truck;
    std::vector<Ref<Light>> turnIndicatorTruck;
    Ref<Component> carControllerTruck;  // the truck's CarControllerTruck
    Ref<AudioSource> sound_Truck;

private:
    bool startEngineIE_Sound_Truck = false;

public:
    bool startTruck_Bool = true;  // the truck's engine is off

private:
    bool onBlockTruck_Bool = true;

public:
    Ref<Object> com1;
    Ref<Object> dop1;
    Ref<Object> dop2;
    Ref<Object> trailer2;

private:
    bool OnTrailer2_Bool = true;

public:
    Ref<Component> trailerTruck;  // the semi-trailer's Trailer
    Ref<Image> trailer2Image;
    Ref<Image> iconFrame;

private:
    bool OnImageOnTraile2 = true;

public:
    Material* materialCrane = nullptr;
    std::vector<Ref<Light>> headlights_Crane;
    std::vector<Ref<Light>> turnIndicatorCrane;
    Ref<CarControllerCrane> carControllerCrane;
    Ref<AudioSource> sound_Crane;

private:
    bool startEngineIE_Sound_Crane = false;
    bool startCrane_Bool = true;   // the carrier's engine is off
    bool onBlockCrane_Bool = true;
    bool keyOnCrane_Bool = true;   // crane mode is off

public:
    Ref<CraneController> craneControllerScript;
    bool onOffCrane_Bool = true;

private:
    bool onCameraCabine_Bool = true;

public:
    bool checkOoOffCraneTruck = true;  // the hook is stowed; written every frame by the crane controller
    Ref<Image> headlightsImage;
    Ref<Image> turnIndicatorImage;

private:
    bool keyHeadlights_Bool = true;
    bool keyTurnIndicator_Bool = true;

public:
    AudioClip* turnIndicatorSound = nullptr;

private:
    bool turnIndicatorIE_Bool = true;
    bool turnIndicatorIE_Start_Bool = false;

public:
    Ref<CraneController> craneController;
    Ref<InfoPanelCrane> InfoPanelCraneScript;
};

}  // namespace sw
