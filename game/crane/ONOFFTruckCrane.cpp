/*
 * Switches the engines of the truck and the crane carrier, and with them the cameras, lamps, crane
 * mode and second trailer. StartTruck and StartCrane are toggles that exclude each other: each
 * clears its own onBlock flag when it starts, sets it again when it stops, and refuses to start
 * while the other's is clear. The startEngineIE_Sound flags tell the lamp code which vehicle is
 * running. Update handles the keys, where a flag for each key picks which half of an on/off pair
 * comes next. Both vehicles share one starter sequence and one blinker sequence.
 */
#include "game/crane/ONOFFTruckCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/cameras/CameraOrbitCar.h"
#include "game/controls/KeyController.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/Trailer.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerTruck.h"

namespace sw {

namespace {

// These small overloads do nothing on an unset reference, so the code below can switch widgets,
// cameras and objects without testing each one.
void enable(const Ref<Camera>& camera, bool on) {
    if (camera) camera->setEnabled(on);
}
void enable(const Ref<Image>& image, bool on) {
    if (image) image->setEnabled(on);
}
void setColor(const Ref<Image>& image, Color color) {
    if (image) image->color = color;
}
void setActive(const Ref<Object>& object, bool on) {
    if (object) object->setActive(on);
}
void setLamps(const std::vector<Ref<Light>>& lamps, bool on) {
    for (const Ref<Light>& lamp : lamps)
        if (lamp) lamp->setEnabled(on);
}
// The two headlights are elements 0 and 1 of a vehicle's light array.
void setHeadlights(const std::vector<Ref<Light>>& lamps, bool on) {
    // The second bound covers arrays with fewer than two lamps; elements from 2 on are left as
    // they are.
    for (std::size_t i = 0; i < 2 && i < lamps.size(); ++i)
        if (lamps[i]) lamps[i]->setEnabled(on);
}
void setEmission(Material* material, bool on) {
    if (!material) return;
    if (on) material->enableKeyword(Material::kEmissionKeyword);
    else material->disableKeyword(Material::kEmissionKeyword);
}
// A template, because the two vehicles' controllers are different types.
template <class Controller>
void setControllerEnabled(const Ref<Controller>& controller, bool on) {
    if (controller) controller->setEnabled(on);
}

}  // namespace

// --- Keys, every frame ---

void ONOFFTruckCrane::Update() {
    // Entering the cabin view needs the truck's engine off, while leaving it has no such
    // condition. The else matters in each of these pairs: both branches test the same key press,
    // so two separate ifs would see the flag just flipped and undo the action in the same frame.
    if (pressed(&KeyController::cameraCraneA_B) && onCameraCabine_Bool && onBlockTruck_Bool) {
        enable(cameraCranTruck, false);
        enable(camCabine, true);
        onCameraCabine_Bool = false;
    } else if (pressed(&KeyController::cameraCraneA_B) && !onCameraCabine_Bool) {
        enable(cameraCranTruck, true);
        enable(camCabine, false);
        onCameraCabine_Bool = true;
    }

    if (pressed(&KeyController::headlinghts) && keyHeadlights_Bool) {
        HeadlightsON();
        keyHeadlights_Bool = false;
    } else if (pressed(&KeyController::headlinghts) && !keyHeadlights_Bool) {
        HeadlightsOFF();
        keyHeadlights_Bool = true;
    }

    // Switching on needs an engine running, which turnIndicatorIE_Start_Bool records; switching
    // off works at any time.
    if (pressed(&KeyController::turning) && keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
        startSequence(kTurnIndicatorSequence, TurnIndicatorIE());
        if (AudioSource* audio = cameraAudio()) {
            // The sound becomes the source's own clip, unlike the engine one-shots, and is stopped
            // together with the blinker.
            audio->clip = turnIndicatorSound;
            audio->play();
        }
        keyTurnIndicator_Bool = false;
    } else if (pressed(&KeyController::turning) && !keyTurnIndicator_Bool) {
        // The sequence loops for ever and may be stopped in its lit half, so the lamps of both
        // vehicles have to be put out here. turnIndicatorIE_Bool is not reset, so the next run
        // continues from the half that was due.
        stopSequence(kTurnIndicatorSequence);
        setColor(turnIndicatorImage, kIconDim);
        if (AudioSource* audio = cameraAudio()) audio->stop();
        setLamps(turnIndicatorTruck, false);
        setLamps(turnIndicatorCrane, false);
        keyTurnIndicator_Bool = true;
    }

    // The key works only while the carrier's engine runs, since startCrane_Bool is false from its
    // start to its stop, and only while checkOoOffCraneTruck allows it.
    if (pressed(&KeyController::onOffCrane) && keyOnCrane_Bool && !startCrane_Bool && checkOoOffCraneTruck)
        craneModeOn();
    else if (pressed(&KeyController::onOffCrane) && !keyOnCrane_Bool && !startCrane_Bool && checkOoOffCraneTruck)
        craneModeOff();
}

// --- Crane mode ---

void ONOFFTruckCrane::vincaktif() { craneModeOn(); }
// Like vincaktif above, this skips the conditions the key has to meet. keyOnCrane_Bool is still
// updated, so the next key press takes the other half.
void ONOFFTruckCrane::vinckapali() { craneModeOff(); }

// Crane mode lives in several objects at once: the flag on both controller references, the
// carrier's block and idle pitch, the panel letter and keyOnCrane_Bool. craneModeOff writes the
// same set with opposite values, so a step added to one needs its counterpart in the other.
void ONOFFTruckCrane::craneModeOn() {
    if (craneControllerScript) craneControllerScript->onOffCrane_Bool = true;
    if (CarControllerCrane* car = carControllerCrane.get()) {
        car->blockCarController = false;
        car->minPitch = kCraneModeIdlePitch;
    }
    if (craneController) craneController->onOffCrane_Bool = true;
    // The panel swaps its letter on each call and is not told the mode, so the letter matches only
    // while on and off take turns.
    if (InfoPanelCraneScript) InfoPanelCraneScript->StartCraneText();
    keyOnCrane_Bool = false;
}

void ONOFFTruckCrane::craneModeOff() {
    if (craneControllerScript) craneControllerScript->onOffCrane_Bool = false;
    if (CarControllerCrane* car = carControllerCrane.get()) {
        car->blockCarController = true;
        car->minPitch = kDrivingIdlePitch;
    }
    if (craneController) craneController->onOffCrane_Bool = false;
    if (InfoPanelCraneScript) InfoPanelCraneScript->StartCraneText();
    keyOnCrane_Bool = true;
}

void ONOFFTruckCrane::CheckONHook() {
    // With onHook_Bool false, the crane controller is enabled as soon as the carrier starts,
    // without waiting for the crane mode key. The other parts of crane mode, such as the panel
    // letter and keyOnCrane_Bool, stay as they were.
    if (craneControllerScript && !craneControllerScript->onHook_Bool) craneControllerScript->onOffCrane_Bool = true;
}

// --- Engines ---

void ONOFFTruckCrane::StartTruck() {
    // startTruck_Bool names the next action: true means this call starts the engine, false means
    // it stops it. Only the start can be refused.
    if (startTruck_Bool) {
        if (!onBlockCrane_Bool) return;  // the carrier runs
        // The starter reads the sound flag after its wait, so setting the flag on the next line is
        // soon enough.
        startSequence(kStartEngineSequence, StartEngineIE());
        startEngineIE_Sound_Truck = true;
        onBlockTruck_Bool = false;
        setControllerEnabled(carControllerTruck, true);
        // The collider on com1 is enabled only between start and stop; the conditional covers both
        // an unset com1 and one without a box.
        if (BoxCollider* box = com1 ? com1->getComponent<BoxCollider>() : nullptr) box->setEnabled(true);
        if (carControllerTruck) carControllerTruck->keyHorn_Bool = true;
        startTruck_Bool = false;
        // Stopping does not touch this flag, so it goes on naming the vehicle that was started
        // last.
        if (cameraOrbitCarScript) cameraOrbitCarScript->cameraCraneTruck = true;
        turnIndicatorIE_Start_Bool = true;
    } else {
        setControllerEnabled(carControllerTruck, false);
        // A starter still waiting must not clear the flag after this stop, or the next start is silent.
        stopSequence(kStartEngineSequence);
        // Re-arms the starter: StartEngineIE clears this flag when it finishes and returns at once
        // while it is false, so without this line a second start would make no sound.
        startEngineIE_Bool = true;
        startEngineIE_Sound_Truck = false;
        if (BoxCollider* box = com1 ? com1->getComponent<BoxCollider>() : nullptr) box->setEnabled(false);
        if (sound_Truck) sound_Truck->stop();
        playOnCamera(stopEngine);
        onBlockTruck_Bool = true;
        if (carControllerTruck) carControllerTruck->keyHorn_Bool = false;
        startTruck_Bool = true;
        // Keeps the blinker from being switched on while no engine runs. One that is already
        // running goes on until its key is pressed, but lights no lamps because both sound flags
        // are now false.
        turnIndicatorIE_Start_Bool = false;
    }
}

void ONOFFTruckCrane::StartCrane() {
    if (startCrane_Bool) {
        // This return has to come before anything is changed. The panel calls further down are
        // toggles, and a refused start that reached them would leave the panel inverted from then
        // on.
        if (!onBlockTruck_Bool) return;  // the truck runs
        startSequence(kStartEngineSequence, StartEngineIE());
        startEngineIE_Sound_Crane = true;
        onBlockCrane_Bool = false;
        setControllerEnabled(carControllerCrane, true);
        if (carControllerCrane) carControllerCrane->keyHorn_Bool = true;
        turnIndicatorIE_Start_Bool = true;
        if (cameraOrbitCarScript) cameraOrbitCarScript->cameraCraneTruck = false;
        if (InfoPanelCraneScript) {
            // Both calls flip visibility, so this one and its partner in the stop branch keep the
            // panel in step with startCrane_Bool.
            InfoPanelCraneScript->PanelCrane();
            InfoPanelCraneScript->IconPanelCrane();
        }
        CheckONHook();
        startCrane_Bool = false;
    } else {
        setControllerEnabled(carControllerCrane, false);
        // Cancels a starter still in its wait, which would otherwise clear startEngineIE_Bool
        // after the next line has set it.
        stopSequence(kStartEngineSequence);
        startEngineIE_Bool = true;
        startEngineIE_Sound_Crane = false;
        if (sound_Crane) sound_Crane->stop();
        playOnCamera(stopEngine);
        onBlockCrane_Bool = true;
        if (carControllerCrane) carControllerCrane->keyHorn_Bool = false;
        turnIndicatorIE_Start_Bool = false;
        if (craneController) craneController->onOffCrane_Bool = false;
        if (InfoPanelCraneScript) {
            InfoPanelCraneScript->PanelCrane();
            InfoPanelCraneScript->IconPanelCrane();
        }
        startCrane_Bool = true;
    }
}

Sequence ONOFFTruckCrane::StartEngineIE() {
    // False means the starter has already run since the last stop; only the stop branches set the
    // flag again.
    if (!startEngineIE_Bool) co_return;
    playOnCamera(startEngine);
    co_await seconds(kStarterSeconds);
    // The flags are tested after the wait, so the choice reflects the state at that moment. Since
    // the engines exclude each other, at most one running sound starts.
    if (startEngineIE_Sound_Truck && sound_Truck) sound_Truck->play();
    if (startEngineIE_Sound_Crane && sound_Crane) sound_Crane->play();
    startEngineIE_Bool = false;
}

// --- Lights ---

void ONOFFTruckCrane::HeadlightsON() {
    // Only the running vehicle lights up; with both engines off this call changes nothing.
    if (startEngineIE_Sound_Truck) {
        setHeadlights(headlights_Truck, true);
        setEmission(materialTruck, true);
        setColor(headlightsImage, kIconLit);
    }
    if (startEngineIE_Sound_Crane) {
        setHeadlights(headlights_Crane, true);
        setEmission(materialCrane, true);
        setColor(headlightsImage, kIconLit);
    }
}

void ONOFFTruckCrane::HeadlightsOFF() {
    // Unlike switching on, this clears both vehicles without asking which one runs, so lamps left
    // lit by an engine that has since stopped go out too.
    setHeadlights(headlights_Truck, false);
    setHeadlights(headlights_Crane, false);
    setEmission(materialTruck, false);
    setEmission(materialCrane, false);
    setColor(headlightsImage, kIconDim);
}

Sequence ONOFFTruckCrane::TurnIndicatorIE() {
    // The loop has no exit of its own and ends only through stopSequence. The wait hands control
    // back between changes; a full on and off cycle takes twice kBlinkSeconds.
    for (;;) {
        TurnIndicatorIEOn();
        co_await seconds(kBlinkSeconds);
    }
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
    // The flag holds the phase: true means the lamps are due to light, and only on the vehicle
    // that runs. The dark half clears both vehicles whatever the flags say, so an engine stopped
    // in the lit half leaves no lamp burning.
    if (turnIndicatorIE_Bool) {
        setColor(turnIndicatorImage, kIconDim);
        if (startEngineIE_Sound_Truck) setLamps(turnIndicatorTruck, true);
        if (startEngineIE_Sound_Crane) setLamps(turnIndicatorCrane, true);
        turnIndicatorIE_Bool = false;
    } else {
        setColor(turnIndicatorImage, kIconLit);
        setLamps(turnIndicatorTruck, false);
        setLamps(turnIndicatorCrane, false);
        turnIndicatorIE_Bool = true;
    }
}

// --- Trailer set-up ---

void ONOFFTruckCrane::OnTrailer2() {
    // Fitting trailer2 needs the truck's engine running and key_joinTrailer_Bool true, which means
    // not coupled; taking it off again has no conditions. dop1 and dop2 are active exactly when
    // trailer2 is not, so each branch has to set all three.
    if (OnTrailer2_Bool) {
        if (startTruck_Bool) return;  // the truck's engine is off
        if (!trailerTruck || !trailerTruck->key_joinTrailer_Bool) return;  // coupled
        setActive(dop1, false);
        setActive(dop2, false);
        setActive(trailer2, true);
        OnTrailer2_Bool = false;
        log().info("acti");
    } else {
        setActive(dop1, true);
        setActive(dop2, true);
        setActive(trailer2, false);
        OnTrailer2_Bool = true;
        log().info("kapatti");
    }
}

void ONOFFTruckCrane::OnImageOnTraile() {
    // The icon and its frame keep a flag separate from OnTrailer2_Bool, so showing them and
    // fitting the trailer are independent. Showing needs the truck's engine running, hiding does
    // not.
    if (OnImageOnTraile2) {
        if (startTruck_Bool) return;
        enable(trailer2Image, true);
        enable(iconFrame, true);
        OnImageOnTraile2 = false;
    } else {
        enable(trailer2Image, false);
        enable(iconFrame, false);
        OnImageOnTraile2 = true;
    }
}

// --- Helpers ---

AudioSource* ONOFFTruckCrane::cameraAudio() const {
    // The source sits on the cameraCranTruck object and is used even while the cabin view has that
    // camera disabled. Callers must handle null, for an unset camera or one without a source.
    return cameraCranTruck ? cameraCranTruck->gameObject().getComponent<AudioSource>() : nullptr;
}

void ONOFFTruckCrane::playOnCamera(AudioClip* clip) {
    // A one-shot plays over the source without replacing its clip, which the blinker sets for
    // itself.
    if (AudioSource* audio = cameraAudio()) audio->playOneShot(clip, 1.0f);
}

bool ONOFFTruckCrane::pressed(KeyCode KeyController::*field) const {
    // Taking a pointer to the member means the key is read from the KeyController on each call, so
    // a changed binding applies at once. Without a KeyController no key counts as pressed.
    return keyControllerScript && input().getKeyDown(keyControllerScript.get()->*field);
}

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
    // Update calls none of StartTruck, StartCrane, OnTrailer2 and OnImageOnTraile, so these
    // entries are how they can be reached by name. craneModeOn and craneModeOff are not registered
    // themselves and are reached through vincaktif and vinckapali.
    t.method("StartTruck", &ONOFFTruckCrane::StartTruck);
    t.method("StartCrane", &ONOFFTruckCrane::StartCrane);
    t.method("vincaktif", &ONOFFTruckCrane::vincaktif);
    t.method("vinckapali", &ONOFFTruckCrane::vinckapali);
    t.method("OnTrailer2", &ONOFFTruckCrane::OnTrailer2);
    t.method("OnImageOnTraile", &ONOFFTruckCrane::OnImageOnTraile);
    t.method("HeadlightsON", &ONOFFTruckCrane::HeadlightsON);
    t.method("HeadlightsOFF", &ONOFFTruckCrane::HeadlightsOFF);
    t.method("TurnIndicatorIEOn", &ONOFFTruckCrane::TurnIndicatorIEOn);
    t.method("CheckONHook", &ONOFFTruckCrane::CheckONHook);
}

}  // namespace sw
