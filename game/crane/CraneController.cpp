/*
 * Moves the crane's outriggers, slewing, boom, telescope and winch one time step per call. Motions
 * come from two sides: latch flags that runLatches reads every frame, and keys that keyedMotions
 * reads; both end in the same sequence and step methods, which also drive the engine pitch and the
 * panel figures. Outriggers are described by two tables of member pointers, so one routine serves
 * every corner. The hook and the load limiter are reached through helpers that cope with either
 * being absent.
 */
#include "game/crane/CraneController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Reflection.h"
#include "game/controls/KeyController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/HookPhysics.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/LoadMomentLimiter.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/drive/CarControllerCrane.h"
#include "game/shared/JointSteps.h"
#include "game/shared/MissingReferences.h"

// Sections: Frame loop · Outriggers · Slewing, boom and telescope · Hook and winch · Cables ·
//           Engine sound · Start-up check · Reflection.

namespace sw {

using C = CraneController;
using K = KeyController;

// Each row names one corner's moving part, its first and second end positions, the flag that picks
// between them, and the three keys for it. RackFL to RackBR pick rows by number, so the order FL,
// FR, BL, BR must stay.
const std::array<C::OutriggerPart, 4> C::kRacks{{
    {&C::rackFL, &C::uPRackFL, &C::downRackFL, &C::rackFL_Bool, &K::supportsFL_A, &K::supportsFL_B, &K::supportsFL_AB},
    {&C::rackFR, &C::uPRackFR, &C::downRackFR, &C::rackFR_Bool, &K::supportsFR_A, &K::supportsFR_B, &K::supportsFR_AB},
    {&C::rackBL, &C::uPRackBL, &C::downRackBL, &C::rackBL_Bool, &K::supportsBL_A, &K::supportsBL_B, &K::supportsBL_AB},
    {&C::rackBR, &C::uPRackBR, &C::downRackBR, &C::rackBR_Bool, &K::supportsBR_A, &K::supportsBR_B, &K::supportsBR_AB},
}};

// Laid out like kRacks, with the rows in the same corner order for SupportFL to SupportBR.
const std::array<C::OutriggerPart, 4> C::kSupports{{
    {&C::supportFL, &C::forSupportFL, &C::backSupportFL, &C::supportFL_Bool, &K::supportsLiftFL_A, &K::supportsLiftFL_B,
     &K::supportsLiftFL_AB},
    {&C::supportFR, &C::forSupportFR, &C::backSupportFR, &C::supportFR_Bool, &K::supportsLiftFR_A, &K::supportsLiftFR_B,
     &K::supportsLiftFR_AB},
    {&C::supportBL, &C::forSupportBL, &C::backSupportBL, &C::supportBL_Bool, &K::supportsLiftBL_A, &K::supportsLiftBL_B,
     &K::supportsLiftBL_AB},
    {&C::supportBR, &C::forSupportBR, &C::backSupportBR, &C::supportBR_Bool, &K::supportsLiftBR_A, &K::supportsLiftBR_B,
     &K::supportsLiftBR_AB},
}};

float CraneController::dt() const { return time().deltaTime(); }

// --- Frame loop ---

void CraneController::Start() {
    // Seeds the stored angles from the boom's pose in the scene. Arron0UP and Arron0DOWN hand this
    // same vector to rotateStep along with the limits, so without the seed the first step would
    // not start from the actual pose.
    if (arrow0) myRotationArrow0 = arrow0->localEulerAngles();
    reportMissingReferences();
}

// Latched motions run first, then the hook state and cables are refreshed, and keyed motions come
// last. stopHook is taken after the latches, so a latched haul-in that crosses 0 already blocks
// the key in the same frame.
void CraneController::Update() {
    runLatches();
    CheckIsKin();
    ArrowCableLine();
    HookCableLine1();
    HookCableLine2();
    HookCableLine3();
    HookCableLine4();
    stopHook = limitHook >= 0.0f;
    keyedMotions();
}

// Runs after Update so that the cylinders are aimed at the boom's pose for this frame, whether a
// latch or a key moved it.
void CraneController::LateUpdate() { aimCylinderPair(pisA, pisB); }

// The tests are independent, so several motions can run together in one frame. With both slewing
// latches set, the two equal and opposite turns cancel out.
void CraneController::runLatches() {
    if (ayakgenislet) ayaksistemgenislet();
    if (ayakdaralt) ayaksistemdaralt();
    if (ayaklarac) ayaksistemac();
    if (ayaklarkapat) ayaksistemkapat();
    if (koluzat) kolsistemuzat();
    if (kolkisalt) kolsistemkisalt();
    if (kolindir) kolsistemindir();
    if (kolkaldir) kolsistemkaldir();
    if (kabinsag) kabinsagcalistir();
    if (kabinsol) kabinsolcalistir();
    if (halatindir) halatsistemindir();
    if (halatkaldir) halatsistemkaldir();
}

void CraneController::keyedMotions() {
    const KeyController* keys = keyControllerScript.get();
    // Without a key set there are no keyed motions at all, while the latches keep working.
    if (!keys) return;
    const Input& in = input();
    const bool crane = onOffCrane_Bool;
    // Slewing, boom, telescope and winch keys need the crane switched on and the hook off its rest
    // point; the key handler below clears startArrow_Bool on stowing and sets it on release. The
    // outrigger keys need only the crane switched on.
    const bool working = crane && startArrow_Bool;

    // Within a pair the first key wins when both are held. The pairs themselves are separate, so
    // the crane can slew, lift and extend in the same frame.
    if (working && in.getKey(keys->rotationCraneLeft)) slewSequence(1.0f);
    else if (working && in.getKey(keys->rotationCraneRight)) slewSequence(-1.0f);

    if (working && in.getKey(keys->arrowUp)) boomSequence(true);
    else if (working && in.getKey(keys->arrowDown)) boomSequence(false);

    if (working && keyedMotion(in, keys->arrow_AB, keys->arrowForward_A)) telescopeSequence(true);
    else if (working && keyedMotion(in, keys->arrow_AB, keys->arrowBack_B)) telescopeSequence(false);

    // hookUp_A lengthens the rope and hookDown_B shortens it. Only hauling in is tied to stopHook,
    // so a rope at its limit can still be paid out.
    if (working && keyedMotion(in, keys->hook_AB, keys->hookUp_A)) payOut();
    else if (working && stopHook && keyedMotion(in, keys->hook_AB, keys->hookDown_B)) haulIn();

    // getKeyDown reports the press once, so holding the key does not flip between stowing and
    // releasing every frame.
    if (crane && in.getKeyDown(keys->onOffHook)) {
        if (onHook_Bool) {
            // A release refused by the hook block (no boom-tip body) leaves the hook on its rest
            // point, so the flags and the stowed cable stay with it.
            if (releaseHook()) {
                // The stowed cable and both flags change together, so that the display and the
                // motion gate agree on where the hook is.
                if (dopCable) dopCable->setActive(false);
                onHook_Bool = false;
                startArrow_Bool = true;
            }
        } else if (InfoPanelCraneScript && InfoPanelCraneScript->OnOffHoohIndicator_Bool) {
            // Has to come before onHook_Bool is set: OnOffHook chooses by that flag, and with it
            // already true it would release the hook instead of stowing it.
            OnOffHook();
            if (dopCable) dopCable->setActive(true);
            onHook_Bool = true;
            startArrow_Bool = false;
        }
    }

    if (!crane) return;
    // All corners are tried, so several can move in the same frame when their keys are held.
    for (const OutriggerPart& rack : kRacks) keyedOutrigger(*keys, rack, speedRack);
    for (const OutriggerPart& support : kSupports) keyedOutrigger(*keys, support, speedSupport);
}

// --- Outriggers ---

void CraneController::outriggerStep(const OutriggerPart& p, float speed) {
    // p holds pointers to members, so this->*p.part is this crane's own reference for the corner.
    // A corner with no part assigned is skipped.
    Transform* part = (this->*p.part).get();
    if (!part) return;
    // The flag selects the target: true slides towards the row's first position, false towards its
    // second.
    slideStep(*part, this->*p.toFirst ? this->*p.first : this->*p.second, speed, dt());
}

void CraneController::keyedOutrigger(const KeyController& keys, const OutriggerPart& p, float speed) {
    const Input& in = input();
    // Sets the direction flag before stepping, because outriggerStep reads it. With neither key
    // active the method returns early, so the engine pitch is left alone. The flag keeps its value
    // afterwards, and a later single-corner call goes the same way.
    if (keyedMotion(in, keys.*p.modifier, keys.*p.keyFirst)) this->*p.toFirst = true;
    else if (keyedMotion(in, keys.*p.modifier, keys.*p.keySecond)) this->*p.toFirst = false;
    else return;
    outriggerStep(p, speed);
    SoundPitchCraneON();
}

// One step for one corner per call, in the direction its flag already holds; these methods do not
// choose a direction themselves.
void CraneController::RackFL() { outriggerStep(kRacks[0], speedRack); }
void CraneController::RackFR() { outriggerStep(kRacks[1], speedRack); }
void CraneController::RackBL() { outriggerStep(kRacks[2], speedRack); }
void CraneController::RackBR() { outriggerStep(kRacks[3], speedRack); }
// Same as the rack methods, but using the support table and its own speed.
void CraneController::SupportFL() { outriggerStep(kSupports[0], speedSupport); }
void CraneController::SupportFR() { outriggerStep(kSupports[1], speedSupport); }
void CraneController::SupportBL() { outriggerStep(kSupports[2], speedSupport); }
void CraneController::SupportBR() { outriggerStep(kSupports[3], speedSupport); }

// Points every rack at its first position and moves it one step, so it must be called each frame
// until the racks arrive.
void CraneController::ayaksistemac() {
    for (const OutriggerPart& rack : kRacks) {
        this->*rack.toFirst = true;
        outriggerStep(rack, speedRack);
        // Called once per rack, so the pitch takes four easing steps per frame: with a share of
        // 0.1 each, about 66% of the gap is left rather than 90%.
        SoundPitchCraneON();
    }
}

// The counterpart of ayaksistemac: the flags go to false, and later RackFL to RackBR calls also
// head for the second position.
void CraneController::ayaksistemkapat() {
    for (const OutriggerPart& rack : kRacks) {
        this->*rack.toFirst = false;
        outriggerStep(rack, speedRack);
        SoundPitchCraneON();
    }
}

// The support set moves toward its end without touching the corners' direction flags.
void CraneController::ayaksistemgenislet() {
    // The target is passed directly instead of going through outriggerStep, which would follow
    // each corner's flag.
    for (const OutriggerPart& support : kSupports)
        if (Transform* part = (this->*support.part).get()) slideStep(*part, this->*support.first, speedSupport, dt());
}

void CraneController::ayaksistemdaralt() {
    // Takes the second position of each row, again leaving the flags for the single-corner
    // methods.
    for (const OutriggerPart& support : kSupports)
        if (Transform* part = (this->*support.part).get()) slideStep(*part, this->*support.second, speedSupport, dt());
}

// --- Slewing, boom and telescope ---

void CraneController::kabinsagcalistir() { slewSequence(1.0f); }
// The opposite sign turns the crane the other way at the same speed and also reverses both panel
// changes.
void CraneController::kabinsolcalistir() { slewSequence(-1.0f); }
void CraneController::kolsistemkaldir() { boomSequence(true); }
void CraneController::kolsistemindir() { boomSequence(false); }
void CraneController::kolsistemuzat() { telescopeSequence(true); }
void CraneController::kolsistemkisalt() { telescopeSequence(false); }

// sign is 1 or -1. The crane turns, the engine pitch moves and the panel follows in one call, so
// keys and latches give the same result.
void CraneController::slewSequence(float sign) {
    const float step = dt();
    // The turn is about the world's vertical axis, so it stays level even when the truck stands on
    // a slope.
    if (rotationCrane) rotationCrane->rotate(Vec3::up(), sign * speedRotationCrane * step, Space::World);
    SoundPitchCraneON();
    // Accumulates signed seconds of slewing, not degrees: 3 s one way and 2 s back leave 1.
    panelRotation += sign * step;
    if (InfoPanelCrane* panel = InfoPanelCraneScript.get()) {
        // The panel's needle angle moves against the slewing sign and at the panel's own speed, so
        // it is a display value and not the crane's real angle.
        panel->rotZ -= sign * panel->speesRotation * step;
        panel->IndicatorCraneRot();
    }
}

void CraneController::Arron0UP() {
    // The step is in degrees per second times dt, and the two limits travel with it so that
    // rotateStep can keep the boom in range.
    if (arrow0) rotateStep(*arrow0, myRotationArrow0, RotAxis::XAxis, speedArrow0 * dt(), minValueArrow0, maxValueArrow0);
}

void CraneController::Arron0DOWN() {
    // Lowering is put to the limiter and raising is not, so the boom can still be raised while
    // lowering is refused.
    if (refusedByLimiter(CraneMotion::BoomDown)) return;
    if (arrow0) rotateStep(*arrow0, myRotationArrow0, RotAxis::XAxis, -speedArrow0 * dt(), minValueArrow0, maxValueArrow0);
}

// The elevation read-out counts down while the boom steps up, and up while it steps down.
void CraneController::boomSequence(bool up) {
    if (up) Arron0UP();
    else Arron0DOWN();
    SoundPitchCraneON();
    InfoPanelCrane* panel = InfoPanelCraneScript.get();
    if (!panel) return;
    // Raising gives -1 and lowering gives 1, for both the scaled figure and the step count below.
    const int u = up ? -1 : 1;
    panel->IndicatorCranePos2();
    // This figure depends on time: at a panel speed of 2, half a second of raising lowers it by 1.
    panel->arrowPos2 += static_cast<float>(u) * panel->speesArrowPos2 * dt();
    panel->InMeter();
    panel->IndicatorCranePos2();
    // A plain count of calls, not scaled by dt, so it returns to its old value after as many steps
    // down as up.
    panel->meterArrowPos2 += u;
}

void CraneController::ArrowFor() {
    // Only the outward direction can be refused; with arrowFor_Bool false the sections can always
    // be brought back.
    if (arrowFor_Bool && refusedByLimiter(CraneMotion::TelescopeOut)) return;
    // Gathers the separate fields into arrays so that entry i belongs to arrowFor[i]; both lists
    // must keep the order of the sections.
    const std::array<Vec3, 4> forward{forArrow_0, forArrow_1, forArrow_2, forArrow_3};
    const std::array<Vec3, 4> back{backArrow_0, backArrow_1, backArrow_2, backArrow_3};
    for (std::size_t i = 0; i < arrowFor.size(); ++i)
        if (Transform* section = arrowFor[i].get())
            slideStep(*section, arrowFor_Bool ? forward[i] : back[i], speedArrowFor, dt());
}

// The telescope read-out counts down while extending forward, and up while retracting.
void CraneController::telescopeSequence(bool forward) {
    // Must precede ArrowFor, which reads the flag for its direction and for the limiter question.
    // The flag stays set, so a bare ArrowFor call repeats the last direction.
    arrowFor_Bool = forward;
    ArrowFor();
    SoundPitchCraneON();
    InfoPanelCrane* panel = InfoPanelCraneScript.get();
    if (!panel) return;
    // Extending gives -1 and retracting 1, the same convention as in boomSequence.
    const int u = forward ? -1 : 1;
    panel->arrowPos1 += static_cast<float>(u) * panel->speesArrowPos1 * dt();
    panel->InMeter();
    panel->IndicatorCranePos1();
    // Like meterArrowPos2, this counts calls and not time.
    panel->meterArrowPos1 += u;
}

// --- Hook and winch ---

void CraneController::halatsistemindir() { payOut(); }

// Hauling in stops once the limit is below 0; the last step may leave it below by less than a step.
void CraneController::halatsistemkaldir() {
    // A limit of 0.01 with a step of 0.02 ends at -0.01, and hauling in then stays blocked until
    // payOut brings the limit back to 0 or more.
    if (limitHook >= 0.0f) haulIn();
}

void CraneController::payOut() {
    // The limit changes first and ropeUpdate then passes the news to the hook block. Paying out
    // has no upper bound in this method and does not ask the limiter.
    limitHook += speedHoock * dt();
    ropeUpdate();
    SoundPitchCraneON();
}

void CraneController::haulIn() {
    // Asked before anything changes, so a refused haul-in leaves the limit, the rope and the
    // engine pitch as they were.
    if (refusedByLimiter(CraneMotion::WinchUp)) return;
    limitHook -= speedHoock * dt();
    ropeUpdate();
    SoundPitchCraneON();
}

bool CraneController::refusedByLimiter(CraneMotion motion) const {
    // Looked up on the crane's own object at each call, so a limiter added or removed later is
    // respected. With no limiter, every motion is allowed.
    const LoadMomentLimiter* limiter = gameObject().getComponent<LoadMomentLimiter>();
    return limiter && limiter->refuses(motion);
}

// Gives null when the assigned script is not a HookPhysics, so each caller tests the result before
// using it.
HookPhysics* CraneController::hookPhysics() const { return dynamic_cast<HookPhysics*>(hookCraneScript.get()); }

void CraneController::ropeUpdate() {
    if (HookPhysics* physics = hookPhysics()) physics->UpDownHook();
}

bool CraneController::releaseHook() {
    HookPhysics* physics = hookPhysics();
    // With no hook block nothing can refuse, so the answer is true and the key handler goes on to
    // change its flags. Otherwise the block's own answer is returned.
    return !physics || physics->release(*this);
}

// Stowing snaps the hook onto its rest point wherever it hangs or swings.
void CraneController::stowHook() {
    // The hook block is told first and the transform is placed after it, so the rest pose is the
    // last one written here. The snap needs both the hook and the rest point.
    if (HookPhysics* physics = hookPhysics()) physics->stow(*this);
    if (hook && onHookPoint) hook->transform().setPositionAndRotation(onHookPoint->position(), onHookPoint->rotation());
}

void CraneController::OnOffHook() {
    // Acts on onHook_Bool without changing it; the caller has to update the flag. The result of a
    // release is dropped here, which is why the key handler calls releaseHook itself.
    if (onHook_Bool) releaseHook();
    else stowHook();
}

// These two go straight to the action, whatever onHook_Bool says, and leave the flags and the
// stowed cable untouched.
void CraneController::hokac() { releaseHook(); }
void CraneController::hokkapat() { stowHook(); }

void CraneController::CheckIsKin() {
    const HookPhysics* physics = hookPhysics();
    // Refreshed every frame so that the truck and crane switch sees the hook's current kinematic
    // state. If either side is missing, the switch keeps its last value.
    if (physics && oNOFFTruckCraneScripr) oNOFFTruckCraneScripr->checkOoOffCraneTruck = physics->isKinematic();
}

// --- Cables ---

void CraneController::drawCable(const Ref<LineRenderer>& line, const Ref<Transform>& from, const Ref<Transform>& to) {
    LineRenderer* renderer = line.get();
    // If an end is missing, the line keeps the points it had before.
    if (!renderer || !from || !to) return;
    // Two points make a straight line, and the count is set before the positions so that both
    // indices exist.
    renderer->setPositionCount(2);
    renderer->setPosition(0, from->position());
    renderer->setPosition(1, to->position());
}

void CraneController::ArrowCableLine() { drawCable(cableArrow1, pointCable_1A, pointCable_2A); }
void CraneController::HookCableLine1() { drawCable(cableHook1, pointHook1A, pointHook2A); }
void CraneController::HookCableLine2() {
    // Rewritten each frame before drawing, so this cable's width overrides any value set on the
    // renderer elsewhere.
    if (cableHook2) cableHook2->widthMultiplier = kCableHook2Width;
    drawCable(cableHook2, pointHook1B, pointHook2B);
}
void CraneController::HookCableLine3() { drawCable(cableHook3, pointHook1C, pointHook2C); }
void CraneController::HookCableLine4() { drawCable(cableHook4, pointHook1D, pointHook2D); }

// --- Engine sound ---

void CraneController::SoundPitchCraneON() {
    CarControllerCrane* car = carControllerCraneScript.get();
    if (!car) return;
    // Closes a share of the remaining gap per call instead of jumping: with dt times the rate at
    // 0.1, a gap of 0.5 shrinks to 0.45. It acts on the car's own audio source, so it needs the
    // car script to be assigned.
    if (AudioSource* engine = car->audioSourceCar.get())
        engine->pitch = lerpClamped(engine->pitch, kCranePitch, dt() * kCranePitchRate);
}

// --- Start-up check ---

void CraneController::reportMissingReferences() {
    // Collects all the gaps first and reports them together at the end, so one start shows the
    // whole list.
    MissingReferences missing;
    missing.need(static_cast<bool>(keyControllerScript), "keyControllerScript");
    missing.need(static_cast<bool>(oNOFFTruckCraneScripr), "oNOFFTruckCraneScripr");
    missing.need(static_cast<bool>(InfoPanelCraneScript), "InfoPanelCraneScript");
    missing.need(static_cast<bool>(carControllerCraneScript), "carControllerCraneScript");
    missing.need(static_cast<bool>(rotationCrane), "rotationCrane");
    missing.need(static_cast<bool>(arrow0), "arrow0");
    // Every section is checked under the same name, so an entry says that a section is missing but
    // not which one.
    for (const Ref<Transform>& section : arrowFor) missing.need(static_cast<bool>(section), "arrowFor");
    missing.need(static_cast<bool>(arrowToHook), "arrowToHook");
    missing.need(static_cast<bool>(hook), "hook");
    missing.need(static_cast<bool>(onHookPoint), "onHookPoint");
    missing.need(static_cast<bool>(hookCraneScript), "hookCraneScript");
    for (const OutriggerPart& rack : kRacks) missing.need(static_cast<bool>(this->*rack.part), "a rack");
    for (const OutriggerPart& support : kSupports) missing.need(static_cast<bool>(this->*support.part), "a support");
    missing.report(*this);
}

// --- Reflection ---

void CraneController::reflect(TypeBuilder<CraneController>& t) {
    // Fields are registered by string, so the odd spellings are part of the names that lookups use
    // and must change together with them.
    t.field("keyControllerScript", &C::keyControllerScript);
    t.field("oNOFFTruckCraneScripr", &C::oNOFFTruckCraneScripr);
    t.field("InfoPanelCraneScript", &C::InfoPanelCraneScript);
    t.field("carControllerCraneScript", &C::carControllerCraneScript);
    t.field("rotationCrane", &C::rotationCrane);
    t.field("speedRotationCrane", &C::speedRotationCrane);
    t.privateField("rotChek", &C::rotChek);
    t.field("panelRotation", &C::panelRotation);
    t.field("arrow0", &C::arrow0);
    t.field("minValueArrow0", &C::minValueArrow0);
    t.field("maxValueArrow0", &C::maxValueArrow0);
    t.field("speedArrow0", &C::speedArrow0);
    t.privateField("myRotationArrow0", &C::myRotationArrow0);
    t.field("pisA", &C::pisA);
    t.field("pisB", &C::pisB);
    t.field("arrowFor", &C::arrowFor);
    // The for and back positions are the ends ArrowFor slides between. BoomReadout also measures
    // from the for positions, so editing them shifts its figure too.
    t.field("forArrow_0", &C::forArrow_0);
    t.field("backArrow_0", &C::backArrow_0);
    t.field("forArrow_1", &C::forArrow_1);
    t.field("backArrow_1", &C::backArrow_1);
    t.field("forArrow_2", &C::forArrow_2);
    t.field("backArrow_2", &C::backArrow_2);
    t.field("forArrow_3", &C::forArrow_3);
    t.field("backArrow_3", &C::backArrow_3);
    t.field("speedArrowFor", &C::speedArrowFor);
    t.privateField("arrowFor_Bool", &C::arrowFor_Bool);
    t.field("onHook_Bool", &C::onHook_Bool);
    t.field("arrowToHook", &C::arrowToHook);
    t.field("dopCable", &C::dopCable);
    t.field("hook", &C::hook);
    t.field("onHookPoint", &C::onHookPoint);
    t.field("limitHook", &C::limitHook);
    t.privateField("stopHook", &C::stopHook);
    t.field("speedHoock", &C::speedHoock);
    t.field("hookCraneScript", &C::hookCraneScript);
    t.privateField("startArrow_Bool", &C::startArrow_Bool);
    t.field("rackFL", &C::rackFL);
    t.field("uPRackFL", &C::uPRackFL);
    t.field("downRackFL", &C::downRackFL);
    t.privateField("rackFL_Bool", &C::rackFL_Bool);
    t.field("rackFR", &C::rackFR);
    t.field("uPRackFR", &C::uPRackFR);
    t.field("downRackFR", &C::downRackFR);
    t.privateField("rackFR_Bool", &C::rackFR_Bool);
    t.field("rackBL", &C::rackBL);
    t.field("uPRackBL", &C::uPRackBL);
    t.field("downRackBL", &C::downRackBL);
    t.privateField("rackBL_Bool", &C::rackBL_Bool);
    t.field("rackBR", &C::rackBR);
    t.field("uPRackBR", &C::uPRackBR);
    t.field("downRackBR", &C::downRackBR);
    t.privateField("rackBR_Bool", &C::rackBR_Bool);
    t.field("supportFL", &C::supportFL);
    t.field("forSupportFL", &C::forSupportFL);
    t.field("backSupportFL", &C::backSupportFL);
    t.privateField("supportFL_Bool", &C::supportFL_Bool);
    t.field("supportFR", &C::supportFR);
    t.field("forSupportFR", &C::forSupportFR);
    t.field("backSupportFR", &C::backSupportFR);
    t.privateField("supportFR_Bool", &C::supportFR_Bool);
    t.field("supportBL", &C::supportBL);
    t.field("forSupportBL", &C::forSupportBL);
    t.field("backSupportBL", &C::backSupportBL);
    t.privateField("supportBL_Bool", &C::supportBL_Bool);
    t.field("supportBR", &C::supportBR);
    t.field("forSupportBR", &C::forSupportBR);
    t.field("backSupportBR", &C::backSupportBR);
    t.privateField("supportBR_Bool", &C::supportBR_Bool);
    t.field("speedRack", &C::speedRack);
    t.field("speedSupport", &C::speedSupport);
    t.field("onOffCrane_Bool", &C::onOffCrane_Bool);
    t.field("cableArrow1", &C::cableArrow1);
    t.field("cableHook1", &C::cableHook1);
    t.field("cableHook2", &C::cableHook2);
    t.field("cableHook3", &C::cableHook3);
    t.field("cableHook4", &C::cableHook4);
    t.field("pointCable_1A", &C::pointCable_1A);
    t.field("pointCable_2A", &C::pointCable_2A);
    t.field("pointHook1A", &C::pointHook1A);
    t.field("pointHook2A", &C::pointHook2A);
    t.field("pointHook1B", &C::pointHook1B);
    t.field("pointHook2B", &C::pointHook2B);
    t.field("pointHook1C", &C::pointHook1C);
    t.field("pointHook2C", &C::pointHook2C);
    t.field("pointHook1D", &C::pointHook1D);
    t.field("pointHook2D", &C::pointHook2D);
    // The latch flags are registered as private fields; runLatches repeats a motion for as long as
    // its flag is true.
    t.privateField("kolindir", &C::kolindir);
    t.privateField("kolkaldir", &C::kolkaldir);
    t.privateField("kabinsag", &C::kabinsag);
    t.privateField("kabinsol", &C::kabinsol);
    t.privateField("halatindir", &C::halatindir);
    t.privateField("halatkaldir", &C::halatkaldir);
    t.privateField("koluzat", &C::koluzat);
    t.privateField("kolkisalt", &C::kolkisalt);
    t.privateField("ayaklarac", &C::ayaklarac);
    t.privateField("ayaklarkapat", &C::ayaklarkapat);
    t.privateField("ayakgenislet", &C::ayakgenislet);
    t.privateField("ayakdaralt", &C::ayakdaralt);

    t.method("ayakgenisac", &C::ayakgenisac);
    t.method("ayakgenisacdur", &C::ayakgenisacdur);
    t.method("ayakdaraltkapat", &C::ayakdaraltkapat);
    t.method("ayakdaraltkapatdur", &C::ayakdaraltkapatdur);
    t.method("ayaklariactir", &C::ayaklariactir);
    t.method("ayaklaractirdur", &C::ayaklaractirdur);
    t.method("ayaklarikapattir", &C::ayaklarikapattir);
    t.method("ayaklarkapattirdur", &C::ayaklarkapattirdur);
    t.method("koluzatac", &C::koluzatac);
    t.method("koluzaltdur", &C::koluzaltdur);
    t.method("kolkisaltac", &C::kolkisaltac);
    t.method("kolkisaltdur", &C::kolkisaltdur);
    t.method("koluindir", &C::koluindir);
    t.method("kolindirdur", &C::kolindirdur);
    t.method("kolukaldir", &C::kolukaldir);
    t.method("kolkaldirdur", &C::kolkaldirdur);
    t.method("kabinsagac", &C::kabinsagac);
    t.method("kabinsagacdur", &C::kabinsagacdur);
    t.method("kabinsolac", &C::kabinsolac);
    t.method("kabinsolacdur", &C::kabinsolacdur);
    t.method("halatindirac", &C::halatindirac);
    t.method("halatindiracdur", &C::halatindiracdur);
    t.method("halatkaldirac", &C::halatkaldirac);
    t.method("halatkaldiracdur", &C::halatkaldiracdur);
    t.method("hokac", &C::hokac);
    t.method("hokkapat", &C::hokkapat);
    // Calling one of these by name moves one step, while a latch makes runLatches call the same
    // method every frame.
    t.method("ayaksistemgenislet", &C::ayaksistemgenislet);
    t.method("ayaksistemdaralt", &C::ayaksistemdaralt);
    t.method("ayaksistemac", &C::ayaksistemac);
    t.method("ayaksistemkapat", &C::ayaksistemkapat);
    t.method("kolsistemuzat", &C::kolsistemuzat);
    t.method("kolsistemkisalt", &C::kolsistemkisalt);
    t.method("kolsistemindir", &C::kolsistemindir);
    t.method("kolsistemkaldir", &C::kolsistemkaldir);
    t.method("kabinsagcalistir", &C::kabinsagcalistir);
    t.method("kabinsolcalistir", &C::kabinsolcalistir);
    t.method("halatsistemindir", &C::halatsistemindir);
    t.method("halatsistemkaldir", &C::halatsistemkaldir);
    // The single-corner methods and ArrowFor take no direction, so the matching flag has to be set
    // beforehand.
    t.method("RackFL", &C::RackFL);
    t.method("RackFR", &C::RackFR);
    t.method("RackBL", &C::RackBL);
    t.method("RackBR", &C::RackBR);
    t.method("SupportFL", &C::SupportFL);
    t.method("SupportFR", &C::SupportFR);
    t.method("SupportBL", &C::SupportBL);
    t.method("SupportBR", &C::SupportBR);
    t.method("Arron0UP", &C::Arron0UP);
    t.method("Arron0DOWN", &C::Arron0DOWN);
    t.method("ArrowFor", &C::ArrowFor);
    t.method("OnOffHook", &C::OnOffHook);
    t.method("CheckIsKin", &C::CheckIsKin);
    t.method("ArrowCableLine", &C::ArrowCableLine);
    t.method("HookCableLine1", &C::HookCableLine1);
    t.method("HookCableLine2", &C::HookCableLine2);
    t.method("HookCableLine3", &C::HookCableLine3);
    t.method("HookCableLine4", &C::HookCableLine4);
    t.method("SoundPitchCraneON", &C::SoundPitchCraneON);
}

}  // namespace sw
