/*
 * Weighs the rope's pull against the load chart and reduces the result to one ratio, utilisation_,
 * on which the display, the alarm and the refusals all rest. Start has to run first, because it
 * settles the option and fills chart_. FixedUpdate then measures and stores the readings at the
 * physics rate, while Update only presents the latest ones. refuses reads the same stored ratio,
 * so its answer changes at physics steps and not between them.
 */
#include "game/crane/LoadMomentLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"

namespace sw {

namespace {

constexpr float kGravity = 9.81f;  // m/s²
constexpr float kKgPerTonne = 1000.0f;
constexpr std::string_view kRealisticSetting = "crane.realistic";
const Color kGreen = Color::rgba8(60, 190, 80);
const Color kYellow = Color::rgba8(240, 200, 40);
const Color kRed = Color::rgba8(225, 50, 40);

// How far a part has travelled from `from` toward `to`, 0 to 1 (1 when the two ends coincide).
float travelShare(const Transform& part, Vec3 from, Vec3 to) {
    // Progress is judged by the distance still left to the end: with ends 2 apart and 0.5 left,
    // the share is 0.75. Overshooting the end lowers the share as well.
    const float span = distance(from, to);
    // Coinciding ends would divide by zero; a part with no travel counts as arrived.
    if (span <= 1e-6f) return 1.0f;
    return std::clamp(1.0f - distance(part.localPosition(), to) / span, 0.0f, 1.0f);
}

}  // namespace

void LoadMomentLimiter::Start() {
    if (!crane) crane = Ref<CraneController>(gameObject().getComponent<CraneController>());
    // The setting can only switch the option on; a scene that has already set realistic keeps it
    // whatever the setting says.
    if (const Settings* settings = world().service<Settings>()) realistic = realistic || settings->getBool(kRealisticSetting);
    // The rows are copied once, so later changes to the three public vectors do not reach the
    // lookup.
    chart_ = LoadChart{chartRadius, chartOutriggers, chartTyres};
    if (Object* meter = display.get()) meter->setActive(realistic);
    if (const std::string problem = chart_.problem(); realistic && !problem.empty())
        log().warning(describe() + ": the load chart is unusable (" + problem +
                      "); every lift counts as beyond it");
}

// Returns null as soon as one link from crane to hook to body is missing, and FixedUpdate takes
// null as no load.
Rigidbody* LoadMomentLimiter::hookBody() const {
    const CraneController* c = crane.get();
    const HookCrane* hook = c ? c->hookCraneScript.get() : nullptr;
    Rigidbody* body = hook ? hook->gameObject().getComponent<Rigidbody>() : nullptr;
    return body && !body->isKinematic() ? body : nullptr;  // a stowed hook is held kinematic and carries nothing
}

// The rope's pull on the hook block: the weight of the block and whatever hangs from it, plus what
// accelerates them, less what the ground carries of a load still standing on it.
float LoadMomentLimiter::hookForceN(const Rigidbody& hook) const {
    const ConfigurableJoint* rope = hook.gameObject().getComponent<ConfigurableJoint>();
    // Only the upward part of the joint force counts, and a downward one becomes 0, so the load
    // cannot go negative.
    return rope ? std::max(rope->appliedForce().y, 0.0f) : 0.0f;
}

bool LoadMomentLimiter::outriggersFullySet() const {
    const CraneController* c = crane.get();
    if (!c) return false;
    // Each part is paired with its start and its fully set position, in the parent's space, since
    // travelShare compares local positions.
    const std::pair<const Ref<Transform>*, std::pair<Vec3, Vec3>> beams[] = {
        {&c->supportFL, {c->backSupportFL, c->forSupportFL}}, {&c->supportFR, {c->backSupportFR, c->forSupportFR}},
        {&c->supportBL, {c->backSupportBL, c->forSupportBL}}, {&c->supportBR, {c->backSupportBR, c->forSupportBR}}};
    const std::pair<const Ref<Transform>*, std::pair<Vec3, Vec3>> jacks[] = {
        {&c->rackFL, {c->uPRackFL, c->downRackFL}}, {&c->rackFR, {c->uPRackFR, c->downRackFR}},
        {&c->rackBL, {c->uPRackBL, c->downRackBL}}, {&c->rackBR, {c->uPRackBR, c->downRackBR}}};
    for (const auto* group : {&beams, &jacks})
        for (const auto& [part, ends] : *group) {
            const Transform* t = part->get();
            // A missing part counts as not set, which selects the tyre row. With the tolerance of
            // 0.02, a beam with 1 m of travel passes once it is within 2 cm of its end.
            if (!t || travelShare(*t, ends.first, ends.second) < 1.0f - kSetTolerance) return false;
        }
    return true;
}

void LoadMomentLimiter::FixedUpdate() {
    if (!realistic) return;
    const CraneController* c = crane.get();
    Rigidbody* hook = hookBody();
    float loadKg = 0.0f;
    if (hook) loadKg = hookForceN(*hook) / kGravity;
    const float dt = time().deltaTime();
    // The share of the gap closed in one step, made independent of the step length by the
    // exponential. A step of 0.02 s gives about 0.049, so a sudden 1000 kg reads about 49 kg after
    // the first step. A zero step takes the measured value directly.
    const float blend = dt > 0.0f ? 1.0f - std::exp(-dt / kLoadSmoothingSeconds) : 1.0f;
    // Without a free hook the reading drops to 0 at once instead of fading, so the next lift
    // starts from nothing.
    hookLoadKg_ = hook ? hookLoadKg_ + (loadKg - hookLoadKg_) * blend : 0.0f;
    radiusM_ = 0.0f;
    if (hook && c && c->rotationCrane) {
        const Vec3 axis = c->rotationCrane->position();
        const Vec3 at = hook->gameObject().transform().position();
        // Only the horizontal distance counts, so winching straight up or down leaves the radius
        // alone while a swing changes it.
        radiusM_ = std::hypot(at.x - axis.x, at.z - axis.z);
    }
    outriggersSet_ = outriggersFullySet();
    capacityKg_ = chart_.capacityKg(radiusM_, outriggersSet_);
    // No load gives 0 even where the capacity is 0. A load with no capacity gives 10, a finite
    // value far above the limit, which avoids a division by zero and still triggers refusal.
    utilisation_ = hookLoadKg_ <= 0.0f ? 0.0f : (capacityKg_ > 0.0f ? hookLoadKg_ / capacityKg_ : 10.0f);
}

void LoadMomentLimiter::Update() {
    if (!realistic) return;
    // A utilisation of exactly 1.0 is still yellow and refuses nothing; red, the alarm and refusal
    // begin just above it.
    const Color colour = utilisation_ > kLimitUtilisation ? kRed : (utilisation_ >= kWarnUtilisation ? kYellow : kGreen);
    if (Image* image = bar.get()) {
        // The bar stops at full, while the text below goes on counting past 100 %.
        image->fillAmount = std::clamp(utilisation_, 0.0f, 1.0f);
        image->color = colour;
    }
    if (Text* text = readout.get()) {
        char line[64];
        std::snprintf(line, sizeof line, "%.1f t of %.1f t  %d %%%s", static_cast<double>(hookLoadKg_ / kKgPerTonne),
                      static_cast<double>(capacityKg_ / kKgPerTonne), static_cast<int>(std::lround(utilisation_ * 100.0f)),
                      outriggersSet_ ? "" : "  on tyres");
        text->text = line;
    }
    if (AudioSource* sound = alarm.get()) {
        const bool over = utilisation_ > kLimitUtilisation;
        // The isPlaying test keeps the alarm from being restarted on each frame while the overload
        // lasts.
        if (over && !sound->isPlaying()) sound->play();
        else if (!over && sound->isPlaying()) sound->stop();
    }
}

// The answer is the same for each motion. Only motions that raise the moment have a CraneMotion
// value, so the opposite ones are not put to this test and remain available to bring the load
// back.
bool LoadMomentLimiter::refuses(CraneMotion /*motion*/) const {
    // Boom down and telescope out lengthen the radius, winch up lifts more of the load off the
    // ground: each raises the moment, so each waits while the crane is beyond its chart.
    return realistic && utilisation_ > kLimitUtilisation;
}

// The readings are registered without their trailing underscore. chart_ is left out because Start
// rebuilds it from the three chart vectors.
void LoadMomentLimiter::reflect(TypeBuilder<LoadMomentLimiter>& t) {
    t.field("crane", &LoadMomentLimiter::crane)
        .field("chartRadius", &LoadMomentLimiter::chartRadius)
        .field("chartOutriggers", &LoadMomentLimiter::chartOutriggers)
        .field("chartTyres", &LoadMomentLimiter::chartTyres)
        .field("display", &LoadMomentLimiter::display)
        .field("bar", &LoadMomentLimiter::bar)
        .field("readout", &LoadMomentLimiter::readout)
        .field("alarm", &LoadMomentLimiter::alarm)
        .field("realistic", &LoadMomentLimiter::realistic)
        .privateField("hookLoadKg", &LoadMomentLimiter::hookLoadKg_)
        .privateField("radiusM", &LoadMomentLimiter::radiusM_)
        .privateField("capacityKg", &LoadMomentLimiter::capacityKg_)
        .privateField("utilisation", &LoadMomentLimiter::utilisation_)
        .privateField("outriggersSet", &LoadMomentLimiter::outriggersSet_);
}

}  // namespace sw
