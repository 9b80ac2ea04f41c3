/*
 * Swings three covers as one group. A single key press turns the three targets and flips one
 * shared flag, so the covers cannot get out of step with each other. Update then blends the covers
 * toward their targets through SwingPart, whether or not a key was pressed.
 */
#include "game/bodywork/Trailer2.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "game/bodywork/SwingPart.h"
#include "game/controls/KeyController.h"

namespace sw {

namespace {
// Hinge axes of the covers in their own frames: the sides about z, the back about -x.
constexpr Vec3 kSideHinge{0.0f, 0.0f, 1.0f};
// The axis is negative and Update also negates the angle, so opening by 90 degrees means -90 about
// -x, which equals +90 about +x.
constexpr Vec3 kBackHinge{-1.0f, 0.0f, 0.0f};
}  // namespace

void Trailer2::Start() {
    tRotation_coverLeft = SwingPart::start(cover0);
    tRotation_coverRight = SwingPart::start(cover1);
    tRotation_coverBack = SwingPart::start(cover2);
}

void Trailer2::Update() {
    // Read anew each frame, so a changed key assignment takes effect at once. Without a key map
    // the key is KeyCode::None.
    const KeyCode key = keyControllerScript ? keyControllerScript->openTrailer : KeyCode::None;
    if (input().getKeyDown(key)) {
        // Opening turns the left and back covers the negative way, the right cover the positive way.
        const float sense = a ? 1.0f : -1.0f;
        // With 90 degrees set for both sides, opening turns the left cover by -90 and the right by
        // +90, mirroring them. Closing has sense -1, which reverses the signs and restores the
        // starting targets.
        tRotation_coverLeft = SwingPart::turned(tRotation_coverLeft, -sense * angelFB_coverLeft, kSideHinge);
        tRotation_coverRight = SwingPart::turned(tRotation_coverRight, sense * angelFB_coverRight, kSideHinge);
        tRotation_coverBack = SwingPart::turned(tRotation_coverBack, -sense * angelFB_coverBack, kBackHinge);
        a = !a;
    }
    const float dt = time().deltaTime();
    SwingPart::smooth(cover0, tRotation_coverLeft, smooth, dt);
    SwingPart::smooth(cover1, tRotation_coverRight, smooth, dt);
    SwingPart::smooth(cover2, tRotation_coverBack, smooth, dt);
}

void Trailer2::reflect(TypeBuilder<Trailer2>& t) {
    t.field("keyControllerScript", &Trailer2::keyControllerScript);
    t.field("cover0", &Trailer2::cover0);
    t.field("cover1", &Trailer2::cover1);
    t.field("cover2", &Trailer2::cover2);
    t.field("angelFB_coverLeft", &Trailer2::angelFB_coverLeft);
    t.field("angelFB_coverRight", &Trailer2::angelFB_coverRight);
    t.field("angelFB_coverBack", &Trailer2::angelFB_coverBack);
    t.privateField("smooth", &Trailer2::smooth);
    t.privateField("tRotation_coverLeft", &Trailer2::tRotation_coverLeft);
    t.privateField("tRotation_coverRight", &Trailer2::tRotation_coverRight);
    t.privateField("tRotation_coverBack", &Trailer2::tRotation_coverBack);
    t.privateField("a", &Trailer2::a);
}

}  // namespace sw
