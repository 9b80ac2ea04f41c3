// A vehicle's hit rumbles the pad by its speed; a touch does not.
#include "game/controls/PadRumble.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"

namespace sw {
namespace {

// Each case turns one closing speed into a collision, hands it to the component and reads the
// request back from the world's input.
TEST(PadRumble, AnImpactRumblesByItsSpeed) {
    Log log;
    log.setEcho(false);
    World world(log);
    PadRumble& rumble = world.createScene("s").createObject("Vehicle").addComponent<PadRumble>();
    struct Case {
        float speed;
        std::optional<float> high;  // nothing: no rumble
    };
    // The 0.5 m/s case runs first, when no earlier hit can have left a request; at 20 m/s the
    // strength is held at 1.
    const Case cases[] = {{0.5f, std::nullopt}, {1.2f, PadRumble::kLightest}, {3.5f, 0.5f}, {20.0f, 1.0f}};
    for (const Case& c : cases) {
        Collision hit;
        hit.relativeVelocity = {0.0f, 0.0f, -c.speed};
        rumble.OnCollisionEnter(hit);
        const std::optional<RumbleRequest> r = world.input().takeRumble();
        ASSERT_EQ(r.has_value(), c.high.has_value()) << c.speed << " m/s";
        // The assertion above has matched presence, so this skips only the case that expects
        // nothing and keeps the reads below valid.
        if (!r) continue;
        EXPECT_FLOAT_EQ(r->high, *c.high) << c.speed << " m/s";
        EXPECT_FLOAT_EQ(r->low, *c.high * PadRumble::kLowShare);
        EXPECT_FLOAT_EQ(r->seconds, rumble.seconds);
    }
    world.unloadAllScenes();
}

}  // namespace
}  // namespace sw
