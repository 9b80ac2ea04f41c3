// A crane carrier built in code for the crane tests: key map, crane controller with its four corners,
// superstructure, boom pivot, telescope sections, cylinder pair, cables and hook, the information
// panel with its widgets, and the carrier's drive controller with its engine audio source.
#pragma once

#include <array>
#include <string>

#include "app/GameTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/controls/KeyController.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/drive/CarControllerCrane.h"

namespace sw::test {

// Keys of the rig's key map: every direction key distinct, modifiers shared as in the default layout.
namespace keys {
// Held with hookMod, hookUp raises limitHook and so pays rope out, while hookDown hauls it in.
// LeftShift serves both telescope and winch, so the direction key held with it picks the motion: T
// or G for the telescope, Y or H for the rope.
inline constexpr KeyCode slewLeft = KeyCode::Q, slewRight = KeyCode::E, boomUp = KeyCode::R, boomDown = KeyCode::F,
                         teleFwd = KeyCode::T, teleBack = KeyCode::G, teleMod = KeyCode::LeftShift,
                         hookUp = KeyCode::Y, hookDown = KeyCode::H, hookMod = KeyCode::LeftShift,
                         hookToggle = KeyCode::N, outMod = KeyCode::LeftControl;
// Per corner FL, FR, BL, BR: rack up, rack down, support forward, support back.
inline constexpr std::array<KeyCode, 4> rackUp{KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9, KeyCode::Alpha0};
// Index i means the same corner in all four arrays and in CraneRig's racks and supports: i = 2 is
// BL, with Alpha9 and O for the rack, L and Period for the support. Reordering one array alone
// would make a test drive the wrong corner.
inline constexpr std::array<KeyCode, 4> rackDown{KeyCode::U, KeyCode::I, KeyCode::O, KeyCode::P};
inline constexpr std::array<KeyCode, 4> supFwd{KeyCode::J, KeyCode::K, KeyCode::L, KeyCode::Semicolon};
inline constexpr std::array<KeyCode, 4> supBack{KeyCode::M, KeyCode::Comma, KeyCode::Period, KeyCode::Slash};
}  // namespace keys

// The world owns the objects and components; the rig holds references and pointers to them, so
// these are usable only while the scene is loaded. The constructor creates and wires everything
// but runs no frame, so a test can still change speeds, limits and references before the first
// one.
struct CraneRig {
    // Must stay above world, which is built from it. Members are destroyed in reverse order, so
    // the log also outlives the world.
    Log log;
    World world{log};
    TypeRegistry types;
    // The references from here on are bound in declaration order, whatever the order of the
    // initialiser list. Scene needs world, pivot needs superstructure and the widgets need panel;
    // moving one above what it uses would read an unbound reference.
    Scene& scene;
    Object& carrier;
    KeyController& keyMap;
    CraneController& crane;
    ONOFFTruckCrane& power;
    CarControllerCrane& car;
    AudioSource& engine;
    InfoPanelCrane& panel;
    Image& rotIcon;
    Image& marker1;
    Image& marker2;
    Text& textRot;
    Text& textPos1;
    Text& textPos2;
    Transform& superstructure;
    Transform& pivot;
    // These three arrays hold null until the loop in the constructor body creates the objects.
    std::array<Transform*, 4> racks{};
    std::array<Transform*, 4> supports{};
    std::array<Transform*, 4> sections{};
    Object& dopCable;
    // A root object of the scene, unlike the stowed cable and the rest point, which are children
    // of the carrier. It gets no component here: a test adds the hook component it needs and sets
    // crane.hookCraneScript itself.
    Object& hookObject;
    Transform& hookRest;

    CraneRig()
        : scene(quietWorld().createScene("vinc")),
          carrier(scene.createObject("Carrier")),
          keyMap(carrier.addComponent<KeyController>()),
          crane(carrier.addComponent<CraneController>()),
          power(carrier.addComponent<ONOFFTruckCrane>()),
          car(carrier.addComponent<CarControllerCrane>()),
          engine(carrier.createChild("Engine").addComponent<AudioSource>()),
          panel(scene.createObject("Panel").addComponent<InfoPanelCrane>()),
          rotIcon(widget<Image>("SlewIcon")),
          marker1(widget<Image>("TelescopeMarker")),
          marker2(widget<Image>("ElevationMarker")),
          textRot(widget<Text>("SlewText")),
          textPos1(widget<Text>("TelescopeText")),
          textPos2(widget<Text>("ElevationText")),
          superstructure(carrier.createChild("Superstructure").transform()),
          pivot(superstructure.gameObject().createChild("BoomPivot").transform()),
          dopCable(carrier.createChild("StowedCable")),
          hookObject(scene.createObject("Hook")),
          hookRest(carrier.createChild("HookRest").transform()) {
        // The rig adds its components directly and uses the registry only for field(), which finds
        // private fields through it.
        registerGameTypes(types);
        assignKeys();
        crane.keyControllerScript = &keyMap;
        crane.oNOFFTruckCraneScripr = &power;
        crane.InfoPanelCraneScript = &panel;
        crane.carControllerCraneScript = &car;
        car.audioSourceCar = &engine;
        car.setEnabled(false);  // the carrier's engine is off until the power switch starts it
        crane.rotationCrane = &superstructure;
        crane.arrow0 = &pivot;
        crane.dopCable = &dopCable;
        crane.hook = &hookObject;
        crane.onHookPoint = &hookRest;
        const std::array<const char*, 4> corners{"FL", "FR", "BL", "BR"};
        // Racks and supports are children of the carrier, so slewing does not turn them. The
        // sections are siblings under the pivot: slewing or raising the boom carries all four,
        // while moving one leaves the others in place. For i = 1 the loop makes RackFR, SupportFR
        // and Section1.
        for (std::size_t i = 0; i < 4; ++i) {
            racks[i] = &carrier.createChild(std::string("Rack") + corners[i]).transform();
            supports[i] = &carrier.createChild(std::string("Support") + corners[i]).transform();
            sections[i] = &pivot.gameObject().createChild("Section" + std::to_string(i)).transform();
        }
        // The controller has a separate field per corner, so the array order is spelled out by
        // hand and must match corners above.
        crane.rackFL = racks[0];
        crane.rackFR = racks[1];
        crane.rackBL = racks[2];
        crane.rackBR = racks[3];
        crane.supportFL = supports[0];
        crane.supportFR = supports[1];
        crane.supportBL = supports[2];
        crane.supportBR = supports[3];
        for (std::size_t i = 0; i < 4; ++i) crane.arrowFor[i] = sections[i];
        panel.panelCraneRot = &rotIcon;
        panel.panelArrowPos1 = &marker1;
        panel.panelArrowPos2 = &marker2;
        panel.textRotation = &textRot;
        panel.textPosition1 = &textPos1;
        panel.textPosition2 = &textPos2;
    }

    // Sets the rack and support travel: up / forward at y or z = +1, down / back at 0, per corner offset.
    void setOutriggerTravel(float rackSpeed, float supportSpeed) {
        crane.speedRack = rackSpeed;
        crane.speedSupport = supportSpeed;
        // Each chain gives the four corners the same vector, so a test can check them all against
        // the same numbers. Up and down are opposite on y, forward and back opposite on x.
        crane.uPRackFL = crane.uPRackFR = crane.uPRackBL = crane.uPRackBR = {0, 1, 0};
        crane.downRackFL = crane.downRackFR = crane.downRackBL = crane.downRackBR = {0, -1, 0};
        crane.forSupportFL = crane.forSupportFR = crane.forSupportBL = crane.forSupportBR = {1, 0, 0};
        crane.backSupportFL = crane.backSupportFR = crane.backSupportBL = crane.backSupportBR = {-1, 0, 0};
    }
    // Sets the telescope travel: section i forward at z = i + 1, back at 0.
    void setTelescopeTravel(float speed) {
        crane.speedArrowFor = speed;
        // Each section gets a different forward z, so a test notices two sections being swapped:
        // section 2 belongs at 3, its neighbours at 2 and 4.
        crane.forArrow_0 = {0, 0, 1};
        crane.forArrow_1 = {0, 0, 2};
        crane.forArrow_2 = {0, 0, 3};
        crane.forArrow_3 = {0, 0, 4};
        crane.backArrow_0 = crane.backArrow_1 = crane.backArrow_2 = crane.backArrow_3 = {0, 0, 0};
    }

    // Only feeds the input; the controllers react in the next frame. The key stays held over any
    // number of frames until release().
    void press(KeyCode k) { world.input().keyEvent(k, true); }
    void release(KeyCode k) { world.input().keyEvent(k, false); }
    void frame(float dt = 0.02f) { world.frame(dt); }
    // Speeds are per second, so a motion covers speed × n × dt. At the default dt a speedHoock of
    // 5 changes the rope limit by 0.1 a frame.
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Crane mode on, then the hook toggle pressed for one frame: the hook is released.
    void releaseHookByKey() {
        // Crane mode stays on afterwards. The key is a toggle, so calling this while the hook is
        // out stows it instead. If the release is refused, as without a boom-tip body, the hook
        // stays stowed.
        crane.onOffCrane_Bool = true;
        press(keys::hookToggle);
        frame();
        release(keys::hookToggle);
    }

    // A private field of the data model, read through reflection as scenarios read it.
    template <class T>
    T field(const Component& c, std::string_view name) const {
        Value v;
        std::string error;
        // Throwing makes a misspelt or unregistered field name fail the test with its reason,
        // rather than letting an empty value be compared.
        if (!readField(types, c, name, v, error)) throw std::runtime_error(error);
        // Numbers are read through the wide accessors and narrowed to T; other types, such as the
        // bool startArrow_Bool, are taken as they are.
        if constexpr (std::is_same_v<T, float>) return static_cast<float>(v.toDouble());
        else if constexpr (std::is_same_v<T, int>) return static_cast<int>(v.toInt());
        else return v.as<T>();
    }

private:
    World& quietWorld() {
        // Called from scene's initialiser, the first to use the world, so echo is off before any
        // object exists; the constructor body would be too late. Messages are still recorded, and
        // tests can search them with log.contains().
        log.setEcho(false);
        return world;
    }
    template <class W>
    W& widget(const char* name) {
        // Reads panel, so it may only be called once that reference is bound.
        return panel.gameObject().createChild(name).addComponent<W>();
    }
    void assignKeys() {
        keyMap.rotationCraneLeft = keys::slewLeft;
        keyMap.rotationCraneRight = keys::slewRight;
        keyMap.arrowUp = keys::boomUp;
        keyMap.arrowDown = keys::boomDown;
        keyMap.arrowForward_A = keys::teleFwd;
        keyMap.arrowBack_B = keys::teleBack;
        keyMap.arrow_AB = keys::teleMod;
        keyMap.hookUp_A = keys::hookUp;
        keyMap.hookDown_B = keys::hookDown;
        keyMap.hook_AB = keys::hookMod;
        keyMap.onOffHook = keys::hookToggle;
        // Pointers to members let one loop fill 24 separate key fields. Their order is the corner
        // order of the key arrays. The rack keys go to the supports… fields and the support keys
        // to the supportsLift… fields, which is easy to mix up.
        KeyCode KeyController::*const rackA[4] = {&KeyController::supportsFL_A, &KeyController::supportsFR_A,
                                                  &KeyController::supportsBL_A, &KeyController::supportsBR_A};
        KeyCode KeyController::*const rackB[4] = {&KeyController::supportsFL_B, &KeyController::supportsFR_B,
                                                  &KeyController::supportsBL_B, &KeyController::supportsBR_B};
        KeyCode KeyController::*const rackM[4] = {&KeyController::supportsFL_AB, &KeyController::supportsFR_AB,
                                                  &KeyController::supportsBL_AB, &KeyController::supportsBR_AB};
        KeyCode KeyController::*const supA[4] = {&KeyController::supportsLiftFL_A, &KeyController::supportsLiftFR_A,
                                                 &KeyController::supportsLiftBL_A, &KeyController::supportsLiftBR_A};
        KeyCode KeyController::*const supB[4] = {&KeyController::supportsLiftFL_B, &KeyController::supportsLiftFR_B,
                                                 &KeyController::supportsLiftBL_B, &KeyController::supportsLiftBR_B};
        KeyCode KeyController::*const supM[4] = {&KeyController::supportsLiftFL_AB, &KeyController::supportsLiftFR_AB,
                                                 &KeyController::supportsLiftBL_AB, &KeyController::supportsLiftBR_AB};
        // For i = 3 (BR), supportsBR_A gets Alpha0 and supportsBR_B gets P, supportsLiftBR_A gets
        // Semicolon and supportsLiftBR_B gets Slash, and both _AB fields get LeftControl.
        for (std::size_t i = 0; i < 4; ++i) {
            keyMap.*rackA[i] = keys::rackUp[i];
            keyMap.*rackB[i] = keys::rackDown[i];
            keyMap.*rackM[i] = keys::outMod;
            keyMap.*supA[i] = keys::supFwd[i];
            keyMap.*supB[i] = keys::supBack[i];
            keyMap.*supM[i] = keys::outMod;
        }
    }
};

}  // namespace sw::test
