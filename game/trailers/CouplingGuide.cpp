/*
 * Guides the meeting of hitch and drawbar eye, split between two callbacks. Update reads the
 * coupling state and hitch distance each frame and turns them into marker, text and a timed cue.
 * FixedUpdate uses the same distance to brake the trailer's wheels, limit the vehicle's speed and,
 * through alignHitch, correct its sideways motion. The two share no changing fields of this class:
 * each reads the trailer afresh.
 */
#include "game/trailers/CouplingGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/crane/Trailer.h"

namespace sw {

namespace {
constexpr Color kClose = Color::rgba8(255, 210, 0);
constexpr Color kInWindow = Color::rgba8(40, 230, 60);
constexpr float kCentimetresPerMetre = 100.0f;

// Writes the line guideLine returns into out, so the guide can refresh its text in place each frame.
void writeGuideLine(char (&out)[64], float distanceM, float windowM, bool ahead) {
    // Inside the window the direction no longer matters. Outside it, 0.256 m is shown as 26 cm.
    if (distanceM < windowM) {
        std::snprintf(out, sizeof out, "%s", "Hitch lined up: press Hitch (1) to couple");
        return;
    }
    std::snprintf(out, sizeof out, ahead ? "Hitch %.0f cm: forward slowly (Gas, W)" : "Hitch %.0f cm: reverse slowly (Brake, S)",
                  std::round(distanceM * kCentimetresPerMetre));
}

}  // namespace

std::string CouplingGuide::guideLine(float distanceM, float windowM, bool ahead) {
    char line[64];
    writeGuideLine(line, distanceM, windowM, ahead);
    return line;
}

// Projects the line from hitch to eye on the vehicle's forward axis; a positive result means the
// eye is in front. A missing part also gives false, so false alone does not prove that the eye is
// behind.
bool CouplingGuide::eyeAhead() const {
    const Trailer* t = trailer.get();
    const Rigidbody* body = vehicle.get();
    if (!t || !body || !t->pointTruck || !t->pointTrailer) return false;
    const Vec3 toEye = t->pointTrailer->transform().position() - t->pointTruck->transform().position();
    return dot(toEye, body->transform().forward()) > 0.0f;
}

// The window lies inside the slow range, so it is tested first. With the default settings and a
// 0.1 m window, 2.5 m gives no cap, 1.5 m gives 0.8 m/s and 0.05 m gives 0.25 m/s.
float CouplingGuide::speedCap(float distanceM, float slowRangeM, float slowSpeed, float windowM, float windowSpeed) {
    if (distanceM < windowM) return windowSpeed;
    if (distanceM < slowRangeM) return slowSpeed;
    return -1.0f;  // no cap
}

float CouplingGuide::hitchDistance() const {
    const Trailer* t = trailer.get();
    // A negative result stands for "no distance"; callers must test for it before comparing with a
    // range, since -1 is below each of them.
    if (!t || !t->pointTruck || !t->pointTrailer) return -1.0f;
    return distance(t->pointTruck->transform().position(), t->pointTrailer->transform().position());
}

void CouplingGuide::Update() {
    const Trailer* t = trailer.get();
    if (!t) return;
    // The flag is true while the trailer can still be joined, so coupled is its inverse.
    const bool coupled = !t->key_joinTrailer_Bool;
    if (coupled != wasCoupled) cueLeft = cueSeconds;
    wasCoupled = coupled;
    // Unscaled time lets the cue run out even when game time is slowed or stopped.
    cueLeft = std::max(0.0f, cueLeft - time().unscaledDeltaTime());

    const float d = hitchDistance();
    const bool close = !coupled && d >= 0.0f && d < guideRange;
    // Two guides of one tractor (one per trailer) share its marker and line: an idle guide clears
    // them once and then leaves them to the other.
    if (!close && cueLeft <= 0.0f) {
        if (showing) {
            if (marker) marker->setActive(false);
            if (guideText) guideText->text.clear();
        }
        showing = false;
        return;
    }
    showing = true;
    if (marker) marker->setActive(close);
    if (markerImage) markerImage->color = d < Trailer::kCouplingDistance ? kInWindow : kClose;
    if (!guideText) return;
    // The cue takes the line's place: just after uncoupling, "Uncoupled" shows first and the
    // distance follows once the time is up.
    if (cueLeft > 0.0f) {
        guideText->text = coupled ? "Coupled: tow the trailer" : "Uncoupled";
        guideText->color = coupled ? kInWindow : kClose;
    } else {
        // Written into the text's own storage: a line that changes every frame allocates nothing.
        char line[64];
        writeGuideLine(line, d, Trailer::kCouplingDistance, eyeAhead());
        guideText->text.assign(line);
        guideText->color = d < Trailer::kCouplingDistance ? kInWindow : kClose;
    }
}

void CouplingGuide::FixedUpdate() {
    const Trailer* t = trailer.get();
    if (!t) return;
    const bool coupled = !t->key_joinTrailer_Bool;
    // Set before the vehicle is looked at, so the parked trailer is braked even without one.
    for (const Ref<WheelCollider>& w : trailerWheels)
        if (WheelCollider* wheel = w.get()) wheel->brakeTorque = coupled ? 0.0f : parkBrake;

    Rigidbody* body = vehicle.get();
    const float d = hitchDistance();
    if (coupled || !body || d < 0.0f) return;
    const float cap = speedCap(d, slowRange, slowSpeed, Trailer::kCouplingDistance, windowSpeed);
    if (cap < 0.0f) return;
    // Runs before the velocity is read, so the sideways speed it adds counts toward the cap.
    alignHitch(*body);
    const Vec3 v = body->velocity();
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    if (flat <= cap) return;
    // flat is above a cap that is not negative, so it cannot be zero here. At 2 m/s with a cap of
    // 0.8, k is 0.4 and both horizontal parts shrink alike, keeping the direction; v.y is left to
    // gravity and the suspension.
    const float k = cap / flat;
    body->setVelocity({v.x * k, v.y, v.z * k});
}

// Needs both coupling points to exist, which FixedUpdate ensures by returning on a negative
// distance; eyeAhead does not stop a call without them.
void CouplingGuide::alignHitch(Rigidbody& body) const {
    const Trailer* t = trailer.get();
    if (alignSpeed <= 0.0f || !t || eyeAhead()) return;
    const Transform& frame = body.transform();
    Vec3 forward = frame.forward();
    forward.y = 0.0f;
    if (forward.length() < 1e-3f) return;  // standing on end: no sideways to speak of
    forward = forward / forward.length();
    // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    const Vec3 right{forward.z, 0.0f, -forward.x};
    Vec3 v = body.velocity();
    constexpr float kReversingSpeed = 0.05f;  // m/s backward before the hitch is eased across
    if (dot(v, forward) > -kReversingSpeed) return;
    const float off = dot(t->pointTrailer->transform().position() - t->pointTruck->transform().position(), right);
    // The speed falls with the offset, so the hitch settles on the line. By default 0.05 m asks
    // for 0.1 m/s, while 0.4 m would ask for 0.8 and is held to 0.3.
    const float wanted = std::clamp(off * alignRate, -alignSpeed, alignSpeed);
    // Replaces only the part of the velocity along right; the reversing and vertical parts stay as
    // they were.
    v = v + right * (wanted - dot(v, right));
    body.setVelocity(v);
}

void CouplingGuide::reflect(TypeBuilder<CouplingGuide>& t) {
    t.field("trailer", &CouplingGuide::trailer);
    t.field("vehicle", &CouplingGuide::vehicle);
    t.field("trailerWheels", &CouplingGuide::trailerWheels);
    t.field("marker", &CouplingGuide::marker);
    t.field("markerImage", &CouplingGuide::markerImage);
    t.field("guideText", &CouplingGuide::guideText);
    t.field("guideRange", &CouplingGuide::guideRange);
    t.field("slowRange", &CouplingGuide::slowRange);
    t.field("slowSpeed", &CouplingGuide::slowSpeed);
    t.field("windowSpeed", &CouplingGuide::windowSpeed);
    t.field("parkBrake", &CouplingGuide::parkBrake);
    t.field("cueSeconds", &CouplingGuide::cueSeconds);
    t.field("alignSpeed", &CouplingGuide::alignSpeed);
    t.field("alignRate", &CouplingGuide::alignRate);
    t.privateField("wasCoupled", &CouplingGuide::wasCoupled);
    t.privateField("cueLeft", &CouplingGuide::cueLeft);
    t.privateField("showing", &CouplingGuide::showing);
}

}  // namespace sw
