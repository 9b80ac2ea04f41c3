// CraneController: works the superstructure of the truck-mounted crane — four outrigger corners, the
// slewing superstructure, the boom with its four telescope sections, the hook winch and the five
// cables. Worked by on-screen buttons (press / release methods that set and clear a latch; a latched
// motion runs once per frame in any state) and by the key map (in crane mode; slewing, boom,
// telescope and winch also need the hook released). Every motion step nudges the carrier's engine
// note upward. After every frame the boom-lift cylinder pair is aimed.
//
// Sections: fields (scene data, then state) · frame loop · button methods · outriggers · slewing and
// boom · hook and winch · cables · engine-sound nudge.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"

namespace sw {

enum class CraneMotion;

template <class T>
class TypeBuilder;
class KeyController;
class ONOFFTruckCrane;
class InfoPanelCrane;
class CarControllerCrane;
class HookCrane;
class HookPhysics;
class LineRenderer;
class Object;
class Rigidbody;

class CraneController : public Component {
    SW_COMPONENT(CraneController)
public:
    static void reflect(TypeBuilder<CraneController>& t);

    // Reads the boom pivot's starting Euler angles; reports missing scene references once.
    void Start() override;
    // The frame loop: latched motions, hook state, cables, rope guard, then the keyed motions.
    void Update() override;
    // Aims the boom-lift cylinder pair (pisA, pisB) after every per-frame update.
    void LateUpdate() override;

    // --- Button methods: a press sets its latch, a release clears it ---
    void ayakgenisac() { ayakgenislet = true; }
    void ayakgenisacdur() { ayakgenislet = false; }
    void ayakdaraltkapat() { ayakdaralt = true; }
    void ayakdaraltkapatdur() { ayakdaralt = false; }
    void ayaklariactir() { ayaklarac = true; }
    void ayaklaractirdur() { ayaklarac = false; }
    void ayaklarikapattir() { ayaklarkapat = true; }
    void ayaklarkapattirdur() { ayaklarkapat = false; }
    void koluzatac() { koluzat = true; }
    void koluzaltdur() { koluzat = false; }
    void kolkisaltac() { kolkisalt = true; }
    void kolkisaltdur() { kolkisalt = false; }
    void koluindir() { kolindir = true; }
    void kolindirdur() { kolindir = false; }
    void kolukaldir() { kolkaldir = true; }
    void kolkaldirdur() { kolkaldir = false; }
    void kabinsagac() { kabinsag = true; }
    void kabinsagacdur() { kabinsag = false; }
    void kabinsolac() { kabinsol = true; }
    void kabinsolacdur() { kabinsol = false; }
    void halatindirac() { halatindir = true; }
    void halatindiracdur() { halatindir = false; }
    void halatkaldirac() { halatkaldir = true; }
    void halatkaldiracdur() { halatkaldir = false; }
    // Releases the hook's physics at once (button); leaves onHook_Bool, startArrow_Bool, dopCable.
    void hokac();
    // Stows the hook's physics at once and snaps it to its rest point (button); flags untouched.
    void hokkapat();

    // --- Latched motions, run once per frame while their latch is set ---
    void ayaksistemgenislet();  // all four supports toward forward
    void ayaksistemdaralt();    // all four supports toward back
    void ayaksistemac();        // all four racks toward up, nudging after each
    void ayaksistemkapat();     // all four racks toward down, nudging after each
    void kolsistemuzat();       // telescope sequence toward the forward positions
    void kolsistemkisalt();     // telescope sequence toward the back positions
    void kolsistemindir();      // boom sequence with Arron0DOWN
    void kolsistemkaldir();     // boom sequence with Arron0UP
    void kabinsagcalistir();    // slew sequence, positive sense
    void kabinsolcalistir();    // slew sequence, negative sense
    void halatsistemindir();    // pay out: rope limit grows
    void halatsistemkaldir();   // haul in: rope limit shrinks while it is not below 0

    // --- Outriggers: one frame's step of one part in the direction of its flag ---
    void RackFL();
    void RackFR();
    void RackBL();
    void RackBR();
    void SupportFL();
    void SupportFR();
    void SupportBL();
    void SupportBR();

    // --- Boom and telescope steps ---
    // Elevation angle up by speedArrow0 * frame time, kept in [minValueArrow0, maxValueArrow0].
    void Arron0UP();
    // Elevation angle down by speedArrow0 * frame time, kept in the bounds.
    void Arron0DOWN();
    // All four telescope sections one frame's step toward forward (arrowFor_Bool) or back positions.
    void ArrowFor();

    // --- Hook ---
    // Releases the hook when it is stowed (onHook_Bool), otherwise stows it (physics only).
    void OnOffHook();
    // Publishes the hook body's kinematic state to the power switch (checkOoOffCraneTruck).
    void CheckIsKin();

    // --- Cables: each line gets two points, the world positions of its end transforms ---
    void ArrowCableLine();
    void HookCableLine1();
    void HookCableLine2();  // also sets the width multiplier to kCableHook2Width
    void HookCableLine3();
    void HookCableLine4();

    // Raises the carrier's engine pitch toward kCranePitch by the clamped factor frame time * 0.8.
    void SoundPitchCraneON();

    static constexpr float kCranePitch = 1.89f;
    static constexpr float kCranePitchRate = 0.8f;  // per second
    static constexpr float kCableHook2Width = 0.017f;

    // --- Scene data ---
    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;
    Ref<InfoPanelCrane> InfoPanelCraneScript;
    Ref<CarControllerCrane> carControllerCraneScript;
    Ref<Transform> rotationCrane;
    float speedRotationCrane = 0.0f;  // degrees per second

private:
    Vec3 rotChek;

public:
    float panelRotation = 0.0f;  // signed slewing time, seconds
    Ref<Transform> arrow0;
    float minValueArrow0 = 0.0f;  // degrees
    float maxValueArrow0 = 0.0f;  // degrees
    float speedArrow0 = 0.0f;     // degrees per second

private:
    Vec3 myRotationArrow0;  // tracked local Euler angles of arrow0, degrees (x is the elevation)

public:
    Ref<Transform> pisA;
    Ref<Transform> pisB;
    std::array<Ref<Transform>, 4> arrowFor;
    Vec3 forArrow_0;
    Vec3 backArrow_0;
    Vec3 forArrow_1;
    Vec3 backArrow_1;
    Vec3 forArrow_2;
    Vec3 backArrow_2;
    Vec3 forArrow_3;
    Vec3 backArrow_3;
    float speedArrowFor = 0.0f;  // scene units per second

private:
    bool arrowFor_Bool = true;

public:
    bool onHook_Bool = true;
    Ref<Rigidbody> arrowToHook;  // the body at the boom tip the hanging hook is jointed to
    Ref<Object> dopCable;
    Ref<Object> hook;
    Ref<Transform> onHookPoint;
    float limitHook = 0.0f;  // rope limit, scene units

private:
    bool stopHook = true;

public:
    float speedHoock = 0.0f;  // scene units per second
    Ref<HookCrane> hookCraneScript;

private:
    bool startArrow_Bool = false;

public:
    Ref<Transform> rackFL;
    Vec3 uPRackFL;
    Vec3 downRackFL;

private:
    bool rackFL_Bool = true;

public:
    Ref<Transform> rackFR;
    Vec3 uPRackFR;
    Vec3 downRackFR;

private:
    bool rackFR_Bool = true;

public:
    Ref<Transform> rackBL;
    Vec3 uPRackBL;
    Vec3 downRackBL;

private:
    bool rackBL_Bool = true;

public:
    Ref<Transform> rackBR;
    Vec3 uPRackBR;
    Vec3 downRackBR;

private:
    bool rackBR_Bool = true;

public:
    Ref<Transform> supportFL;
    Vec3 forSupportFL;
    Vec3 backSupportFL;

private:
    bool supportFL_Bool = true;

public:
    Ref<Transform> supportFR;
    Vec3 forSupportFR;
    Vec3 backSupportFR;

private:
    bool supportFR_Bool = true;

public:
    Ref<Transform> supportBL;
    Vec3 forSupportBL;
    Vec3 backSupportBL;

private:
    bool supportBL_Bool = true;

public:
    Ref<Transform> supportBR;
    Vec3 forSupportBR;
    Vec3 backSupportBR;

private:
    bool supportBR_Bool = true;

public:
    float speedRack = 0.0f;     // scene units per second
    float speedSupport = 0.0f;  // scene units per second
    bool onOffCrane_Bool = false;  // crane mode
    Ref<LineRenderer> cableArrow1;
    Ref<LineRenderer> cableHook1;
    Ref<LineRenderer> cableHook2;
    Ref<LineRenderer> cableHook3;
    Ref<LineRenderer> cableHook4;
    Ref<Transform> pointCable_1A;
    Ref<Transform> pointCable_2A;
    Ref<Transform> pointHook1A;
    Ref<Transform> pointHook2A;
    Ref<Transform> pointHook1B;
    Ref<Transform> pointHook2B;
    Ref<Transform> pointHook1C;
    Ref<Transform> pointHook2C;
    Ref<Transform> pointHook1D;
    Ref<Transform> pointHook2D;

private:
    // The twelve button latches.
    bool kolindir = false;
    bool kolkaldir = false;
    bool kabinsag = false;
    bool kabinsol = false;
    bool halatindir = false;
    bool halatkaldir = false;
    bool koluzat = false;
    bool kolkisalt = false;
    bool ayaklarac = false;
    bool ayaklarkapat = false;
    bool ayakgenislet = false;
    bool ayakdaralt = false;

    // One outrigger part: its transform, its two end positions, its direction flag and its keys.
    struct OutriggerPart {
        Ref<Transform> CraneController::*part;
        Vec3 CraneController::*first;   // up (rack) or forward (support)
        Vec3 CraneController::*second;  // down (rack) or back (support)
        bool CraneController::*toFirst;
        KeyCode KeyController::*keyFirst;
        KeyCode KeyController::*keySecond;
        KeyCode KeyController::*modifier;
    };
    static const std::array<OutriggerPart, 4> kRacks;
    static const std::array<OutriggerPart, 4> kSupports;

    // True when a load-moment limiter on this object refuses the motion now.
    [[nodiscard]] bool refusedByLimiter(CraneMotion motion) const;
    [[nodiscard]] float dt() const;
    void outriggerStep(const OutriggerPart& p, float speed);
    // Keyed outrigger corner: A wins over B; sets or clears the flag, steps, nudges.
    void keyedOutrigger(const KeyController& keys, const OutriggerPart& p, float speed);
    void runLatches();
    void keyedMotions();

    void slewSequence(float sign);
    void boomSequence(bool up);
    void telescopeSequence(bool forward);
    void payOut();
    void haulIn();

    // The hook block's physics, when its component provides one.
    [[nodiscard]] HookPhysics* hookPhysics() const;
    // Releases the hook's physics; false when the hook block refused (the hook is still stowed).
    bool releaseHook();
    void stowHook();
    // Applies the rope limit to the hook's joint (HookCrane.UpDownHook) when the hook has physics.
    void ropeUpdate();
    static void drawCable(const Ref<LineRenderer>& line, const Ref<Transform>& from, const Ref<Transform>& to);

    // Names the required scene references that are not set, for one warning at start.
    void reportMissingReferences();
};

}  // namespace sw
