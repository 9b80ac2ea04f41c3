// ONOFFTruckCrane: the power and mode switch of the crane scene — engine start and stop of the truck
// and the crane carrier (one at a time, with a starter sequence and a stop sound), driving / crane
// mode, headlights, blinking turn indicators with their icons, the outside / cab camera, and the
// truck's trailer set-up. The camera, lights, indicators and crane mode are polled on keys every
// frame; engine start and stop, the crane-mode buttons and the trailer functions are on-screen buttons.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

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
class CarControllerTruck;
class CameraOrbitCar;
class Trailer;

class ONOFFTruckCrane : public Component {
    SW_COMPONENT(ONOFFTruckCrane)
public:
    static void reflect(TypeBuilder<ONOFFTruckCrane>& t);

    // Icon colours: lit, and dimmed.
    static constexpr Color kIconLit = Color::rgba8(255, 255, 255, 255);
    static constexpr Color kIconDim = Color::rgba8(255, 255, 255, 50);
    // Seconds from the starter sound to the running-engine sound.
    static constexpr double kStarterSeconds = 0.5;
    // Seconds of each half of the indicator blink.
    static constexpr double kBlinkSeconds = 0.35;
    // The carrier's idle engine pitch in crane mode and while driving.
    static constexpr float kCraneModeIdlePitch = 0.75f;
    static constexpr float kDrivingIdlePitch = 1.0f;

    // Camera, headlight, indicator and crane-mode keys.
    void Update() override;

    // Starts the truck's engine (refused while the carrier runs), or stops it.
    void StartTruck();
    // Starts the carrier's engine (refused while the truck runs), or stops it.
    void StartCrane();
    // Crane mode on: the carrier stops driving and idles lower; no checks.
    void vincaktif();
    // Crane mode off: the carrier drives again; no checks.
    void vinckapali();
    // Swaps dop1 and dop2 for trailer2 (truck running, semi-trailer uncoupled) and back.
    void OnTrailer2();
    // Shows the trailer icon and its frame (truck running) or hides them.
    void OnImageOnTraile();
    // Lights the headlights of the running vehicle.
    void HeadlightsON();
    // Switches every headlight off.
    void HeadlightsOFF();
    // One blink step: lamps of the running vehicle on with the icon dim, or all lamps off with it lit.
    void TurnIndicatorIEOn();
    // With the hook hanging, puts the crane controller back in crane mode.
    void CheckONHook();
    // Starter sound, then after half a second the running-engine sound.
    Sequence StartEngineIE();
    // Blinks the indicators until stopped.
    Sequence TurnIndicatorIE();

    Ref<KeyController> keyControllerScript;
    AudioClip* startEngine = nullptr;
    AudioClip* stopEngine = nullptr;

private:
    bool startEngineIE_Bool = true;

public:
    Ref<Camera> cameraCranTruck;  // its audio source plays the starter, stop and indicator sounds
    Ref<Camera> camCabine;
    Ref<CameraOrbitCar> cameraOrbitCarScript;  // the outside camera's orbit controller
    Material* materialTruck = nullptr;
    std::vector<Ref<Light>> headlights_Truck;
    std::vector<Ref<Light>> turnIndicatorTruck;
    Ref<CarControllerTruck> carControllerTruck;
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
    Ref<Trailer> trailerTruck;  // its key_joinTrailer_Bool is true while it is not coupled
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

private:
    // Names its sequences are started and stopped by.
    static constexpr const char* kTurnIndicatorSequence = "TurnIndicatorIE";
    static constexpr const char* kStartEngineSequence = "StartEngineIE";

    void craneModeOn();
    void craneModeOff();
    // Both crane-controller references get the crane mode.
    void setCraneMode(bool on);
    void setIndicatorLamps(bool on);
    // The audio source on the outside camera's object, which plays starter, stop and indicator sounds.
    [[nodiscard]] AudioSource* cameraAudio() const;
    void playOnCamera(AudioClip* clip);
    [[nodiscard]] bool pressed(KeyCode KeyController::*field) const;
};

}  // namespace sw
