/*
 * Checks which lamps light each item of a frame. chooseLamps() fills an item's lamps with indices
 * into frame.lights, the preferred ones first, and kNoLamp marks an unused slot; lampReach() is
 * positive when a lamp's light touches a bounding sphere. The tests build frames by hand from the
 * small builders below, and the last one also runs a real World through gatherRenderFrame(), which
 * must make the choice without a separate call.
 */
#include "engine/render/LampChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace sw {
namespace {

LightData sun() {
    LightData l;
    l.type = LightType::Directional;
    l.direction = {0, -1, 0};
    l.color = Color::white();
    return l;
}

LightData point(Vec3 at, float range, float brightness = 1.0f) {
    LightData l;
    l.type = LightType::Point;
    l.position = at;
    l.range = range;
    l.color = {brightness, brightness, brightness, 1.0f};
    return l;
}

// A spot of the given full cone angle (degrees) shining along direction.
LightData spot(Vec3 at, Vec3 direction, float range, float coneDegrees) {
    LightData l = point(at, range);
    l.type = LightType::Spot;
    // Unit length makes its dot product with another unit vector a cosine, comparable with the two
    // limits below.
    l.direction = direction.normalized();
    // Both limits are cosines of half angles: a 40 degree cone ends 20 degrees off the axis, and
    // its inner part ends at 16.
    l.cosOuter = std::cos(coneDegrees * 0.5f * kDegToRad);
    l.cosInner = std::cos(coneDegrees * 0.4f * kDegToRad);
    return l;
}

DrawItem itemAt(Vec3 centre, float radius) {
    DrawItem d;
    d.centre = centre;
    d.radius = radius;
    return d;
}

// Keeps the slot order, so a test can check rank as well as membership. The byte indices are
// widened to int to compare with plain int vectors.
std::vector<int> lampsOf(const DrawItem& item) {
    std::vector<int> out;
    for (std::uint8_t l : item.lamps)
        if (l != kNoLamp) out.push_back(l);
    return out;
}

TEST(LampChoice, AnItemIsLitByTheLampsThatReachItStrongestFirstAndNeverByTheSun) {
    RenderFrame frame;
    frame.lights = {sun(), point({0, 1, 0}, 6.0f), point({3, 1, 0}, 6.0f), point({50, 1, 0}, 6.0f),
                    spot({0, 4, 10}, {0, -1, 0}, 10.0f, 40.0f), spot({0, 4, 20}, {0, 1, 0}, 10.0f, 40.0f)};
    frame.items = {itemAt({2.5f, 0.5f, 0}, 0.5f), itemAt({0, 0.5f, 10}, 0.5f), itemAt({0, 0.5f, 20}, 0.5f),
                   itemAt({25, 0.5f, 0}, 1.0f)};
    // Item 0 is 0.71 m from lamp 2 and 2.55 m from lamp 1, both of range 6, hence 2 before 1. The
    // sun holds index 0, so the lamps count from 1.
    chooseLamps(frame, {0, 2, -5});
    EXPECT_EQ(lampsOf(frame.items[0]), (std::vector<int>{2, 1})) << "the nearer lamp first; the far one and the spots do not reach";
    EXPECT_EQ(lampsOf(frame.items[1]), (std::vector<int>{4})) << "under the spot shining down on it";
    EXPECT_TRUE(lampsOf(frame.items[2]).empty()) << "below a spot that shines up";
    EXPECT_TRUE(lampsOf(frame.items[3]).empty()) << "out of every lamp's reach";
}

TEST(LampChoice, ASpotReachesASphereThatOverlapsTheEdgeOfItsCone) {
    // A 40 degree cone shining along +z from the origin; at 8 m its edge is 2.9 m off the axis.
    const LightData s = spot({0, 0, 0}, {0, 0, 1}, 10.0f, 40.0f);
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool reaches;
    };
    // The sphere at x = 3.5 is 0.6 m past the cone's edge, less than its 1 m radius. The one at x
    // = 5 is 9.4 m from the lamp, within the range of 10, so only the cone can rule it out.
    const Case cases[] = {
        {"on the axis", {0, 0, 8}, 0.2f, true},
        {"centre outside, edge inside", {3.5f, 0, 8}, 1.0f, true},
        {"wholly outside the cone", {5.0f, 0, 8}, 1.0f, false},
        {"behind the lamp", {0, 0, -3}, 1.0f, false},
        {"round the lamp itself", {0, 0, -0.5f}, 1.0f, true},
        {"beyond its range", {0, 0, 11.5f}, 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(lampReach(s, c.centre, c.radius) > 0.0f, c.reaches) << c.what;
    EXPECT_GT(lampReach(s, {0, 0, 2}, 0.2f), lampReach(s, {0, 0, 8}, 0.2f)) << "fades with distance";
}

// A dusk site with more lamps than an item takes: a ground item that holds them all gets those
// whose light is nearest the eye, and a small item among many gets the strongest round it.
TEST(LampChoice, WithMoreLampsThanSlotsTheNearestToTheEyeAndTheStrongestWin) {
    RenderFrame frame;
    frame.lights = {sun()};
    // The sun takes index 0, so the lamp at x = 10 × i has index i + 1. From the eye at x = 115,
    // index 12 at x = 110 is nearest and index 5 at x = 40 fills the eighth slot; ranking by
    // distance to the item's centre would put index 6 first instead.
    for (int i = 0; i < 12; ++i) frame.lights.push_back(point({static_cast<float>(i) * 10.0f, 1, 0}, 5.0f));
    frame.items = {itemAt({50, 0, 0}, 200.0f)};
    chooseLamps(frame, {115, 2, 0});  // at the far end of the row
    EXPECT_EQ(lampsOf(frame.items[0]), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5}));

    frame.lights = {};  // no sun: the first light is a lamp like the others
    for (int i = 0; i < 10; ++i) frame.lights.push_back(point({0, 0, static_cast<float>(i) * 0.1f}, 10.0f, 0.2f));  // all inside the item
    frame.lights[3].color = Color::white();
    frame.lights[9].color = Color::white();
    frame.items = {itemAt({0, 0, 0.5f}, 0.5f)};
    chooseLamps(frame, {0, 2, -5});
    const std::vector<int> chosen = lampsOf(frame.items[0]);
    ASSERT_EQ(chosen.size(), static_cast<std::size_t>(kLampsPerItem)) << ::testing::PrintToString(chosen);
    // Lamps 3 and 9 are five times as bright as the rest. Lamp 3, at z = 0.3, is nearer both the
    // eye and the item's centre than lamp 9 at z = 0.9.
    EXPECT_EQ(chosen[0], 3);
    EXPECT_EQ(chosen[1], 9);
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 0), 1) << "a lamp at index 0 counts when there is no sun";
}

TEST(LampChoice, LightsBeyondTheFramesCapLightNothingAndTheGatherFillsTheChoice) {
    RenderFrame frame;
    for (int i = 0; i < kMaxFrameLights + 4; ++i) frame.lights.push_back(point({1000, 0, 0}, 1.0f));
    frame.lights.push_back(point({0, 0, 0}, 5.0f));  // near the item, but past the cap
    frame.items = {itemAt({0, 0, 0}, 1.0f)};
    chooseLamps(frame, {});
    // The last lamp sits at the item's own centre, so an empty result shows that the cap goes by
    // place in the list, not by closeness.
    EXPECT_TRUE(lampsOf(frame.items[0]).empty());

    Log log;
    log.setEcho(false);
    World world(log);
    Scene& scene = world.createScene("lamps");
    Object& lamp = scene.createObject("Lamp");
    lamp.transform().setPosition({0, 2, 0});
    lamp.addComponent<Light>().range = 4.0f;
    scene.createObject("Near").addComponent<MeshRenderer>();
    Object& far = scene.createObject("Far");
    far.transform().setPosition({30, 0, 0});
    far.addComponent<MeshRenderer>();
    // The frame still holds the lights and the item from the first half, so the gather has to
    // replace them: leftovers would spoil the item count and shift the lamp away from index 0.
    gatherRenderFrame(world, nullptr, 1.0f, frame);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(lampsOf(frame.items[0]), (std::vector<int>{0}));
    EXPECT_TRUE(lampsOf(frame.items[1]).empty());
}

}  // namespace
}  // namespace sw
