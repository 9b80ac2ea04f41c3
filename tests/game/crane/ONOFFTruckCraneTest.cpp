// The power and mode switch: engine start and stop of the truck and the carrier, one at a time, the
// starter sequence, the camera switch, headlights, the blinking indicators, crane mode and the
// truck's trailer set-up.
#include "game/crane/ONOFFTruckCrane.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "game/cameras/CameraOrbitCar.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/Trailer.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerTruck.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// Presses the power switch's buttons and keys and checks what changes on the engines, lamps,
// cameras, sounds and trailer parts of a small scene. PowerRig wires that scene by hand, and each
// test builds its own rig, so each starts with both engines off. Buttons are called directly as
// methods, while keys go through tap, which needs frames to be noticed. Time moves by the frames a
// test asks for, 0.02 s each unless it passes another length, and the timing tests count them.
// Many of the switch's flags are inverted: true means off or idle.
const Color kLit = Color::rgba8(255, 255, 255, 255);
// Same white as kLit with only the alpha lowered to 50 of 255, so a colour comparison in the tests
// is really a comparison of alpha.
const Color kDim = Color::rgba8(255, 255, 255, 50);

// Silence: 100 zero samples at a rate of 1000 make 0.1 s. The tests tell clips apart by address,
// so the content does not matter.
AudioClip clip(const char* name) { return AudioClip(name, std::vector<float>(100, 0.0f), 1000); }

// The reference members are bound in the order they are declared here, whatever the order of the
// initialiser list. Several need an earlier one: cameraAudio and orbit need outside, crane needs
// carrier, modeLetter and panelIcon need panel, and com1 needs truck. Keep a new member below the
// one it is created from.
struct PowerRig : VehicleRig {
    AudioClip starter = clip("starter");
    AudioClip stop = clip("stop");
    AudioClip tick = clip("indicator");
    AudioClip truckLoop = clip("truck_engine");
    AudioClip craneLoop = clip("crane_engine");
    Material truckLamps{"truck_lamps"};
    Material craneLamps{"crane_lamps"};
    ONOFFTruckCrane& power;
    Camera& outside;
    AudioSource& cameraAudio;
    Camera& cab;
    CameraOrbitCar& orbit;
    CarControllerTruck& truck;
    CarControllerCrane& carrier;
    CraneController& crane;
    InfoPanelCrane& panel;
    Text& modeLetter;
    Image& panelIcon;
    Image& headlightIcon;
    Image& indicatorIcon;
    Image& trailerIcon;
    Image& iconFrame;
    Trailer& trailer;
    Object& com1;
    Object& dop1;
    Object& dop2;
    Object& trailer2;
    // Pointers rather than references, because the lamps are created in a loop in the constructor
    // body; they are null until then.
    std::array<Light*, 2> truckHeadlights{};
    std::array<Light*, 2> craneHeadlights{};
    std::array<Light*, 2> truckIndicators{};
    std::array<Light*, 2> craneIndicators{};

    PowerRig()
        : power(scene.createObject("Power").addComponent<ONOFFTruckCrane>()),
          outside(scene.createObject("OutsideCamera").addComponent<Camera>()),
          cameraAudio(outside.gameObject().addComponent<AudioSource>()),
          cab(scene.createObject("CabCamera").addComponent<Camera>()),
          orbit(outside.gameObject().addComponent<CameraOrbitCar>()),
          truck(scene.createObject("Truck").addComponent<CarControllerTruck>()),
          carrier(scene.createObject("Carrier").addComponent<CarControllerCrane>()),
          crane(carrier.gameObject().addComponent<CraneController>()),
          panel(scene.createObject("Panel").addComponent<InfoPanelCrane>()),
          modeLetter(panel.gameObject().createChild("Mode").addComponent<Text>()),
          panelIcon(panel.gameObject().createChild("EngineIcon").addComponent<Image>()),
          headlightIcon(scene.createObject("HeadlightIcon").addComponent<Image>()),
          indicatorIcon(scene.createObject("IndicatorIcon").addComponent<Image>()),
          trailerIcon(scene.createObject("TrailerIcon").addComponent<Image>()),
          iconFrame(scene.createObject("IconFrame").addComponent<Image>()),
          trailer(scene.createObject("Trailer").addComponent<Trailer>()),
          com1(truck.gameObject().createChild("Com1")),
          dop1(truck.gameObject().createChild("Dop1")),
          dop2(truck.gameObject().createChild("Dop2")),
          trailer2(scene.createObject("Trailer2")) {
        power.keyControllerScript = &keyMap;
        power.startEngine = &starter;
        power.stopEngine = &stop;
        power.turnIndicatorSound = &tick;
        power.cameraCranTruck = &outside;
        power.camCabine = &cab;
        // Leaves the outside camera as the only one enabled, which is the state the camera test
        // switches away from.
        cab.setEnabled(false);
        power.cameraOrbitCarScript = &orbit;
        power.carControllerTruck = &truck;
        power.carControllerCrane = &carrier;
        // Both drive controllers start disabled to match the stopped engines; the state table
        // reads enabled() as "this vehicle drives".
        truck.setEnabled(false);
        carrier.setEnabled(false);
        power.sound_Truck = &truck.gameObject().addComponent<AudioSource>();
        power.sound_Truck->clip = &truckLoop;
        power.sound_Crane = &carrier.gameObject().addComponent<AudioSource>();
        power.sound_Crane->clip = &craneLoop;
        power.materialTruck = &truckLamps;
        power.materialCrane = &craneLamps;
        for (std::size_t i = 0; i < 2; ++i) {
            // Each call does two jobs: it adds the lamp to the switch's own list and returns it,
            // so the tests look at the same lights the switch controls.
            truckHeadlights[i] = &lamp(truck.gameObject(), power.headlights_Truck);
            craneHeadlights[i] = &lamp(carrier.gameObject(), power.headlights_Crane);
            truckIndicators[i] = &lamp(truck.gameObject(), power.turnIndicatorTruck);
            craneIndicators[i] = &lamp(carrier.gameObject(), power.turnIndicatorCrane);
        }
        // Starts disabled because the state table expects this collider to be enabled exactly
        // while the truck runs.
        com1.addComponent<BoxCollider>().setEnabled(false);
        power.com1 = &com1;
        power.dop1 = &dop1;
        power.dop2 = &dop2;
        power.trailer2 = &trailer2;
        trailer2.setActive(false);
        power.trailerTruck = &trailer;
        trailer.keyControllerScript = &keyMap;
        // The trailer and the switch point at each other: OnTrailer2 depends on the trailer's
        // coupling flag, and the trailer needs the switch for the truck's engine state.
        trailer.oNOFFTruckCraneScript = &power;
        power.trailer2Image = &trailerIcon;
        power.iconFrame = &iconFrame;
        trailerIcon.setEnabled(false);
        iconFrame.setEnabled(false);
        power.craneControllerScript = &crane;
        // The switch has two fields for the crane controller, and both get the same object, so a
        // change made through one is seen through the other.
        power.craneController = &crane;
        power.InfoPanelCraneScript = &panel;
        panel.textStartCrane = &modeLetter;
        panel.panelCraneImage = &panelIcon;
        power.headlightsImage = &headlightIcon;
        power.turnIndicatorImage = &indicatorIcon;
        crane.keyControllerScript = &keyMap;
        crane.oNOFFTruckCraneScripr = &power;
        crane.carControllerCraneScript = &carrier;
        // Runs last, so that the components go through their first frame with every reference
        // above already set.
        frame();
    }

    // The engine states as (startTruck_Bool, onBlockTruck_Bool, startCrane_Bool, onBlockCrane_Bool).
    [[nodiscard]] std::array<bool, 4> powerState() const {
        // Only startTruck_Bool is reached as a member. The other three are looked up by name, so
        // renaming them in the class means changing these strings too; the compiler will not
        // notice.
        return {power.startTruck_Bool, field<bool>(power, "onBlockTruck_Bool"), field<bool>(power, "startCrane_Bool"),
                field<bool>(power, "onBlockCrane_Bool")};
    }
    // The key is down for one frame and up for the next, so that a following tap counts as a new
    // press. One tap therefore costs two frames, 0.04 s, which matters wherever a test counts
    // time.
    void tap(KeyCode key) {
        press(key);
        frame();
        release(key);
        frame();
    }
    // Not the opposite of dark: with one lamp on and one off both return false. The tests
    // therefore ask for the state they expect instead of negating the other, and a half-switched
    // pair fails either way.
    [[nodiscard]] bool lit(const std::array<Light*, 2>& lamps) const { return lamps[0]->enabled() && lamps[1]->enabled(); }
    [[nodiscard]] bool dark(const std::array<Light*, 2>& lamps) const { return !lamps[0]->enabled() && !lamps[1]->enabled(); }

private:
    // The lamp is named after the current length of its list, so the first is Lamp0 and the second
    // Lamp1. Headlights and indicators count separately, so names repeat on one vehicle; the tests
    // hold pointers and do not search by name.
    static Light& lamp(Object& vehicle, std::vector<Ref<Light>>& into) {
        Light& l = vehicle.createChild("Lamp" + std::to_string(into.size())).addComponent<Light>();
        l.setEnabled(false);
        into.push_back(&l);
        return l;
    }
};

// True means stopped, so four trues are the resting state. A running engine turns its own pair
// false and leaves the other pair true, as the next two constants show.
constexpr std::array<bool, 4> kBothOff{true, true, true, true};
constexpr std::array<bool, 4> kTruckRuns{false, false, true, true};
constexpr std::array<bool, 4> kCarrierRuns{true, true, false, false};

// One engine at a time: the buttons refuse to start one while the other runs.
TEST(ONOFFTruckCranePower, StateTableWithRefusedStarts) {
    struct Step {
        const char* what;
        void (ONOFFTruckCrane::*button)();
        std::array<bool, 4> state;
        bool truckDrives;
        bool carrierDrives;
    };
    // The order matters, because each step starts from the state the step before it left. A
    // refused start must leave exactly the row above it, and the second press of a running
    // engine's own button is what stops it.
    const std::vector<Step> steps{
        {"start truck", &ONOFFTruckCrane::StartTruck, kTruckRuns, true, false},
        {"carrier refused", &ONOFFTruckCrane::StartCrane, kTruckRuns, true, false},
        {"stop truck", &ONOFFTruckCrane::StartTruck, kBothOff, false, false},
        {"start carrier", &ONOFFTruckCrane::StartCrane, kCarrierRuns, false, true},
        {"truck refused", &ONOFFTruckCrane::StartTruck, kCarrierRuns, false, true},
        {"stop carrier", &ONOFFTruckCrane::StartCrane, kBothOff, false, false},
    };
    PowerRig rig;
    EXPECT_EQ(rig.powerState(), kBothOff);
    for (const Step& s : steps) {
        (rig.power.*s.button)();
        // Lets the per-frame code run before the checks, so a refused start has to hold through a
        // frame and not just at the moment of the call.
        rig.frame();
        EXPECT_EQ(rig.powerState(), s.state) << s.what;
        EXPECT_EQ(rig.truck.enabled(), s.truckDrives) << s.what;
        EXPECT_EQ(rig.truck.keyHorn_Bool, s.truckDrives) << s.what;
        EXPECT_EQ(rig.com1.getComponent<BoxCollider>()->enabled(), s.truckDrives) << s.what;
        EXPECT_EQ(rig.carrier.enabled(), s.carrierDrives) << s.what;
        EXPECT_EQ(rig.carrier.keyHorn_Bool, s.carrierDrives) << s.what;
    }
}

// Starter one-shot at once, the engine loop half a second later; the stop sound on stopping.
TEST(ONOFFTruckCranePower, StarterSequenceAndStopSound) {
    PowerRig rig;
    rig.power.StartCrane();
    // No frame has run since the call, so the starter sound must come from the button itself and
    // not from a later update.
    ASSERT_EQ(rig.cameraAudio.oneShots().size(), 1u);
    EXPECT_EQ(rig.cameraAudio.oneShots()[0].clip, &rig.starter);
    EXPECT_FALSE(rig.orbit.cameraCraneTruck) << "the outside camera orbits the carrier";
    // The wait is 0.5 s, or 25 frames of 0.02 s. After 24 frames the loop must still be silent,
    // and the one frame below reaches 0.50 s and starts it.
    rig.frames(24);  // 0.48 s
    EXPECT_FALSE(rig.power.sound_Crane->isPlaying());
    rig.frame();
    EXPECT_TRUE(rig.power.sound_Crane->isPlaying());
    EXPECT_FALSE(rig.power.sound_Truck->isPlaying());
    EXPECT_FALSE(rig.field<bool>(rig.power, "startEngineIE_Bool"));

    // The same button now stops the engine. The loop is cut and the stop sound played inside the
    // call, so again no frame is needed before checking.
    rig.power.StartCrane();
    EXPECT_FALSE(rig.power.sound_Crane->isPlaying());
    EXPECT_EQ(rig.cameraAudio.oneShots().back().clip, &rig.stop);

    rig.power.StartTruck();
    EXPECT_TRUE(rig.orbit.cameraCraneTruck);
    // 26 frames are 0.52 s, one frame more than the wait, since this part checks which loop plays
    // and not the exact moment.
    rig.frames(26);
    EXPECT_TRUE(rig.power.sound_Truck->isPlaying());
    EXPECT_FALSE(rig.power.sound_Crane->isPlaying());
}

// An engine stopped while its starter still waits, and started again, still gets its running sound.
TEST(ONOFFTruckCranePower, QuickRestartIsNotSilent) {
    PowerRig rig;
    rig.power.StartTruck();
    // 0.1 s, so the starter still has 0.4 s to wait when the engine is stopped.
    rig.frames(5);
    rig.power.StartTruck();  // stopped within the half second
    // 0.6 s more makes 0.7 s since the first start. A wait that had survived the stop would have
    // started the loop by now.
    rig.frames(30);
    EXPECT_FALSE(rig.power.sound_Truck->isPlaying());
    // This start must go through a full wait of its own; a leftover from the interrupted one must
    // neither block it nor stand in for it.
    rig.power.StartTruck();
    rig.frames(26);
    EXPECT_TRUE(rig.power.sound_Truck->isPlaying());
}

// The cab camera can be chosen only while the truck's engine is off; the way back is always open.
TEST(ONOFFTruckCraneCamera, CabCameraOnlyWithTheTruckOff) {
    PowerRig rig;
    rig.power.StartTruck();
    rig.tap(vehicleKeys::camera);
    EXPECT_TRUE(rig.outside.enabled());
    EXPECT_FALSE(rig.cab.enabled()) << "refused while the truck runs";
    // Stops the truck, so the same key press that was refused above is now accepted.
    rig.power.StartTruck();
    rig.tap(vehicleKeys::camera);
    EXPECT_FALSE(rig.outside.enabled());
    EXPECT_TRUE(rig.cab.enabled());
    // Starts the truck while the cab camera is in use. The engine check applies to entering the
    // cab only, so the key must still lead out.
    rig.power.StartTruck();
    rig.tap(vehicleKeys::camera);
    EXPECT_TRUE(rig.outside.enabled()) << "back to the outside camera with the truck running";
    EXPECT_FALSE(rig.cab.enabled());
}

// The blink: lamps lit for 0.35 s, dark for 0.35 s, the icon dim exactly while they are lit.
TEST(ONOFFTruckCraneIndicators, BlinkPeriodAndIcon) {
    PowerRig rig;
    rig.power.StartCrane();
    rig.press(vehicleKeys::turning);
    // A single 0.05 s frame instead of tap, whose two 0.02 s frames would shift the count of blink
    // frames below.
    rig.frame(0.05f);
    rig.release(vehicleKeys::turning);
    // The ticking takes the camera source's clip slot, while the starter and stop sounds are
    // one-shots on the same source.
    EXPECT_EQ(rig.cameraAudio.clip, &rig.tick);
    EXPECT_TRUE(rig.cameraAudio.isPlaying());
    // 0.05 s frames: lit for frames 0-6, dark 7-13, lit 14-20.
    for (int i = 0; i < 21; ++i) {
        // Each half of the blink lasts 0.35 / 0.05 = 7 frames, so even blocks of seven are lit.
        // Frame 10 gives 10 / 7 = 1, odd and dark; frame 14 gives 2, even and lit. The checks come
        // before the frame call, so i = 0 sees the state left by the key press.
        const bool shouldBeLit = (i / 7) % 2 == 0;
        EXPECT_EQ(rig.lit(rig.craneIndicators), shouldBeLit) << "frame " << i;
        EXPECT_EQ(rig.dark(rig.craneIndicators), !shouldBeLit) << "frame " << i;
        EXPECT_EQ(rig.indicatorIcon.color, shouldBeLit ? kDim : kLit) << "frame " << i;
        EXPECT_TRUE(rig.dark(rig.truckIndicators)) << "the truck's engine is off";
        rig.frame(0.05f);
    }
    rig.tap(vehicleKeys::turning);
    EXPECT_TRUE(rig.dark(rig.craneIndicators));
    // Dim is also the icon's resting colour, so the colour alone does not tell a lit lamp from
    // indicators that are switched off.
    EXPECT_EQ(rig.indicatorIcon.color, kDim);
    EXPECT_FALSE(rig.cameraAudio.isPlaying());
    // 0.8 s is longer than a whole blink of 0.7 s, so a sequence still running would have had time
    // to switch the lamps again.
    rig.frames(40);
    EXPECT_TRUE(rig.dark(rig.craneIndicators)) << "the blink sequence is stopped";
    EXPECT_EQ(rig.indicatorIcon.color, kDim);
}

// The key starts blinking only with an engine running; stopping the engine leaves the icon blinking
// with no lamp lit.
TEST(ONOFFTruckCraneIndicators, NeedAnEngineToStartButNotToGoOn) {
    PowerRig rig;
    rig.tap(vehicleKeys::turning);
    // True means not blinking: without an engine the press leaves the flag as it was, so the next
    // press, with the truck running, starts the blink and does not end it.
    EXPECT_TRUE(rig.field<bool>(rig.power, "keyTurnIndicator_Bool"));
    EXPECT_FALSE(rig.cameraAudio.isPlaying());
    rig.power.StartTruck();
    rig.tap(vehicleKeys::turning);
    rig.power.StartTruck();
    EXPECT_TRUE(rig.lit(rig.truckIndicators)) << "stopping the engine leaves the lamps as they were";
    // 0.4 s is longer than the 0.35 s lit half, so the sequence has put the lamps out once. With
    // the engine stopped, the following lit halves must not bring them back.
    rig.frames(8, 0.05f);  // past the next dark half of the blink
    // Collects the distinct answers to "is the icon dim"; a size of 2 at the end means both
    // colours were seen. The 40 frames last 2 s, almost three whole blinks.
    std::set<bool> iconDim;
    for (int i = 0; i < 40; ++i) {
        rig.frame(0.05f);
        EXPECT_TRUE(rig.dark(rig.truckIndicators)) << i;
        iconDim.insert(rig.indicatorIcon.color == kDim);
    }
    EXPECT_EQ(iconDim.size(), 2u) << "the icon keeps blinking";
}

// Headlights light only the running vehicle; with none running the key flips its flag and the next
// press switches everything off.
TEST(ONOFFTruckCraneHeadlights, RunningVehicleOnlyAndAlwaysOff) {
    PowerRig rig;
    rig.tap(vehicleKeys::headlights);
    EXPECT_TRUE(rig.dark(rig.truckHeadlights));
    EXPECT_TRUE(rig.dark(rig.craneHeadlights));
    // False means the switch counts the headlights as on, although no lamp is lit.
    EXPECT_FALSE(rig.field<bool>(rig.power, "keyHeadlights_Bool"));
    rig.power.StartTruck();
    // Because the flag was already flipped without an engine, this press is the "off" one and
    // lights nothing; only the third press turns the truck's headlights on.
    rig.tap(vehicleKeys::headlights);
    EXPECT_EQ(rig.headlightIcon.color, kDim) << "the second press switched off";
    rig.tap(vehicleKeys::headlights);
    EXPECT_TRUE(rig.lit(rig.truckHeadlights));
    // The lamp glass glows through the material's emission keyword, which has to follow the lights
    // and must stay off on the other vehicle's material.
    EXPECT_TRUE(rig.truckLamps.isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(rig.dark(rig.craneHeadlights));
    EXPECT_FALSE(rig.craneLamps.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(rig.headlightIcon.color, kLit);
    rig.power.StartTruck();
    EXPECT_TRUE(rig.lit(rig.truckHeadlights)) << "stopping the engine leaves the headlights as they were";
    // The truck is stopped here, and the key must still switch off both the lights and the glow.
    rig.tap(vehicleKeys::headlights);
    EXPECT_TRUE(rig.dark(rig.truckHeadlights));
    EXPECT_FALSE(rig.truckLamps.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(rig.headlightIcon.color, kDim);
}

// The crane-mode key works with the carrier running and the hook stowed; each switch toggles the letter.
TEST(ONOFFTruckCraneMode, KeySwitchesOnlyWithEngineAndStowedHook) {
    PowerRig rig;
    rig.tap(vehicleKeys::craneMode);
    EXPECT_FALSE(rig.crane.onOffCrane_Bool) << "the carrier's engine is off";
    rig.power.StartCrane();
    // Set by hand in place of moving a real hook: false stands for a hanging hook and true for a
    // stowed one.
    rig.power.checkOoOffCraneTruck = false;
    rig.tap(vehicleKeys::craneMode);
    EXPECT_FALSE(rig.crane.onOffCrane_Bool) << "the hook hangs";
    rig.power.checkOoOffCraneTruck = true;
    rig.tap(vehicleKeys::craneMode);
    EXPECT_TRUE(rig.crane.onOffCrane_Bool);
    // Crane mode on means the block is false and the minimum pitch 0.75; leaving it gives true and
    // 1.0. Both pitches are exact in binary floating point, so comparing with EXPECT_EQ is sound.
    EXPECT_FALSE(rig.carrier.blockCarController);
    EXPECT_EQ(rig.carrier.minPitch, 0.75f);
    EXPECT_EQ(rig.modeLetter.text, "D");
    rig.tap(vehicleKeys::craneMode);
    EXPECT_FALSE(rig.crane.onOffCrane_Bool);
    EXPECT_TRUE(rig.carrier.blockCarController);
    EXPECT_EQ(rig.carrier.minPitch, 1.0f);
    EXPECT_EQ(rig.modeLetter.text, "P");
}

// The buttons check nothing, and two presses of the same one leave the letter where it was.
TEST(ONOFFTruckCraneMode, ButtonsToggleTheLetterEveryCall) {
    struct Case {
        void (ONOFFTruckCrane::*button)();
        bool craneMode;
    };
    for (const Case c : {Case{&ONOFFTruckCrane::vincaktif, true}, Case{&ONOFFTruckCrane::vinckapali, false}}) {
        // A new rig for each button, because the letter depends on how many calls came before and
        // both cases must start from the same one.
        PowerRig rig;
        // The hook counts as hanging and no engine runs, so the key would be refused here; the
        // buttons must act all the same.
        rig.power.checkOoOffCraneTruck = false;
        (rig.power.*c.button)();
        EXPECT_EQ(rig.crane.onOffCrane_Bool, c.craneMode);
        EXPECT_EQ(rig.carrier.blockCarController, !c.craneMode);
        EXPECT_EQ(rig.field<bool>(rig.power, "keyOnCrane_Bool"), !c.craneMode);
        // The letter follows the number of calls and not the mode: vinckapali on a fresh rig
        // leaves crane mode off and still shows D, and its second call shows P.
        EXPECT_EQ(rig.modeLetter.text, "D");
        (rig.power.*c.button)();
        EXPECT_EQ(rig.modeLetter.text, "P");
    }
}

// Restarting the carrier with the hook hanging restores crane mode on the crane controller only;
// stopping it clears crane mode and toggles the panel.
TEST(ONOFFTruckCraneMode, RestartWithTheHookOut) {
    PowerRig rig;
    rig.power.StartCrane();
    EXPECT_TRUE(rig.panelIcon.enabled());
    rig.power.vincaktif();
    // Stops the carrier, since it is already running.
    rig.power.StartCrane();
    EXPECT_FALSE(rig.crane.onOffCrane_Bool);
    EXPECT_FALSE(rig.panelIcon.enabled());
    rig.crane.onHook_Bool = false;
    rig.power.StartCrane();
    EXPECT_TRUE(rig.crane.onOffCrane_Bool);
    // vincaktif set this to false before the stop, and neither the stop nor the restart changes
    // it.
    EXPECT_FALSE(rig.carrier.blockCarController) << "the carrier keeps the drive setting it had";
}

// trailer2 comes in only with the truck running and the semi-trailer uncoupled; it always goes away.
TEST(ONOFFTruckCraneTrailer, SwapAndIcon) {
    PowerRig rig;
    rig.power.OnTrailer2();
    EXPECT_FALSE(rig.trailer2.activeSelf()) << "the truck's engine is off";
    rig.power.OnImageOnTraile();
    EXPECT_FALSE(rig.trailerIcon.enabled());
    rig.power.StartTruck();
    // Another inverted flag: false means the semi-trailer is coupled.
    rig.trailer.key_joinTrailer_Bool = false;
    rig.power.OnTrailer2();
    EXPECT_FALSE(rig.trailer2.activeSelf()) << "the semi-trailer is coupled";
    rig.trailer.key_joinTrailer_Bool = true;
    (void)rig.log.take();
    // The log was emptied just above, so the message found below must come from this call.
    rig.power.OnTrailer2();
    EXPECT_TRUE(rig.trailer2.activeSelf());
    EXPECT_FALSE(rig.dop1.activeSelf());
    EXPECT_FALSE(rig.dop2.activeSelf());
    EXPECT_TRUE(rig.log.contains("acti"));
    rig.power.OnImageOnTraile();
    EXPECT_TRUE(rig.trailerIcon.enabled());
    EXPECT_TRUE(rig.iconFrame.enabled());
    rig.power.StartTruck();
    // The truck is stopped now, yet trailer2 still goes away: the engine and coupling conditions
    // guard only bringing it in. The parts hidden for it come back.
    rig.power.OnTrailer2();
    EXPECT_FALSE(rig.trailer2.activeSelf());
    EXPECT_TRUE(rig.dop1.activeSelf());
    EXPECT_TRUE(rig.log.contains("kapatti"));
    rig.power.OnImageOnTraile();
    EXPECT_FALSE(rig.trailerIcon.enabled());
    EXPECT_FALSE(rig.iconFrame.enabled());
}

}  // namespace
}  // namespace sw::test
