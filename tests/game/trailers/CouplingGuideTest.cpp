// The coupling guide: its distance line and cues, the speed caps near the trailer, and the parking
// brake that holds an uncoupled trailer.
#include "game/trailers/CouplingGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Widgets.h"
#include "game/crane/Trailer.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

TEST(CouplingGuide, LinesAndSpeedCapsByDistance) {
    EXPECT_EQ(CouplingGuide::guideLine(1.234f, 0.1f), "Hitch 123 cm: reverse slowly (Brake, S)");
    EXPECT_EQ(CouplingGuide::guideLine(0.1f, 0.1f), "Hitch 10 cm: reverse slowly (Brake, S)")
        << "exactly 0.1 m is outside the coupling window";
    EXPECT_EQ(CouplingGuide::guideLine(0.05f, 0.1f), "Hitch lined up: press Hitch (1) to couple");
    EXPECT_EQ(CouplingGuide::guideLine(0.4f, 0.1f, true), "Hitch 40 cm: forward slowly (Gas, W)")
        << "reversed past the eye: the guide turns the player round";
    struct Case {
        float d, cap;
    };
    for (const Case c : {Case{5.0f, -1.0f}, Case{2.0f, -1.0f}, Case{1.5f, 0.8f}, Case{0.1f, 0.8f}, Case{0.05f, 0.25f}})
        EXPECT_FLOAT_EQ(CouplingGuide::speedCap(c.d, 2.0f, 0.8f, 0.1f, 0.25f), c.cap) << "at " << c.d << " m";
}

TEST(CouplingGuide, MarkerCueAndParkingBrake) {
    VehicleRig rig;
    Object& trailerObject = rig.scene.createObject("Trailer");
    Trailer& trailer = trailerObject.addComponent<Trailer>();
    Object& eye = trailerObject.createChild("Eye");
    Object& hitch = rig.scene.createObject("Hitch");
    hitch.transform().setPosition({0.0f, 0.0f, 1.0f});
    trailer.pointTrailer = &eye;
    trailer.pointTruck = &hitch;
    WheelCollider& wheel = trailerObject.createChild("Wheel").addComponent<WheelCollider>();
    Object& marker = rig.scene.createObject("Marker");
    Image& image = marker.addComponent<Image>();
    Text& text = rig.scene.createObject("Guide").addComponent<Text>();
    CouplingGuide& guide = rig.scene.createObject("CouplingGuide").addComponent<CouplingGuide>();
    guide.trailer = &trailer;
    guide.trailerWheels = {&wheel};
    guide.marker = &marker;
    guide.markerImage = &image;
    guide.guideText = &text;

    rig.frames(2);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(text.text, "Hitch 100 cm: reverse slowly (Brake, S)");
    EXPECT_FLOAT_EQ(wheel.brakeTorque, guide.parkBrake) << "the uncoupled trailer is held";

    // A vehicle facing +z whose hitch has passed the eye (now ahead of it): the guide says forward.
    Rigidbody& body = rig.scene.createObject("Tractor").addComponent<Rigidbody>();
    body.setKinematic(true);
    guide.vehicle = &body;
    hitch.transform().setPosition({0.0f, 0.0f, -0.6f});
    rig.frames(2);
    EXPECT_EQ(text.text, "Hitch 60 cm: forward slowly (Gas, W)");

    hitch.transform().setPosition({0.0f, 0.0f, 9.0f});
    rig.frame();
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(text.text, "");

    hitch.transform().setPosition({0.0f, 0.0f, 0.05f});
    trailer.key_joinTrailer_Bool = false;  // coupled
    rig.frames(2);
    EXPECT_FALSE(marker.activeSelf()) << "no marker once coupled";
    EXPECT_EQ(text.text, "Coupled: tow the trailer");
    EXPECT_FLOAT_EQ(wheel.brakeTorque, 0.0f);
    rig.frames(200);
    EXPECT_EQ(text.text, "") << "the cue goes after a few seconds";
}

// A tractor reversing (forward +z) toward an eye that lies off its line: inside the slow range the
// guide eases the hitch across onto the eye's line, so the 0.1 m window is met; with the help off,
// the hitch passes the eye by. Going forward, or with the eye ahead, nothing is eased.
TEST(CouplingGuide, ReversingLinesTheHitchUpWithTheEye) {
    struct Case {
        float alignSpeed;
        float eyeX;           // metres the eye lies to the side
        float speedZ;         // the vehicle's speed along +z
        bool lateralExpected;  // the vehicle moves sideways toward the eye
    };
    const Case cases[] = {{0.3f, 0.3f, -0.5f, true}, {0.3f, -0.25f, -0.5f, true}, {0.0f, 0.3f, -0.5f, false},
                          {0.3f, 0.3f, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.alignSpeed << ", eye x " << c.eyeX << ", speed " << c.speedZ);
        VehicleRig rig;
        Object& trailerObject = rig.scene.createObject("Trailer");
        trailerObject.transform().setPosition({c.eyeX, 0.0f, 0.0f});
        Trailer& trailer = trailerObject.addComponent<Trailer>();
        Object& tractor = rig.scene.createObject("Tractor");
        tractor.transform().setPosition({0.0f, 0.0f, 1.5f});
        Rigidbody& body = tractor.addComponent<Rigidbody>();
        body.setUseGravity(false);
        Object& hitch = tractor.createChild("Hitch");
        hitch.transform().setLocalPosition({0.0f, 0.0f, -0.5f});
        trailer.pointTrailer = &trailerObject;
        trailer.pointTruck = &hitch;
        CouplingGuide& guide = rig.scene.createObject("Guide").addComponent<CouplingGuide>();
        guide.trailer = &trailer;
        guide.vehicle = &body;
        guide.alignSpeed = c.alignSpeed;
        float closest = 10.0f;
        for (int i = 0; i < 100; ++i) {  // 1 m of reversing brings the hitch level with the eye
            body.setVelocity({body.velocity().x, 0.0f, c.speedZ});
            rig.frame();
            closest = std::min(closest, distance(hitch.transform().position(), trailerObject.transform().position()));
        }
        const float sideways = tractor.transform().position().x;
        if (c.lateralExpected) {
            EXPECT_NEAR(sideways, c.eyeX, 0.05f) << "the hitch is on the eye's line";
            EXPECT_LT(closest, Trailer::kCouplingDistance) << "the window is met";
        } else {
            EXPECT_NEAR(sideways, 0.0f, 1e-3f) << "nothing eased";
        }
        if (c.alignSpeed == 0.0f) {
            EXPECT_GT(closest, Trailer::kCouplingDistance) << "off the line, the hitch passes the eye";
        }
    }
}

// The tractor of a level with two trailers has one marker and one guide line for both guides: the
// guide whose trailer is close shows them, whichever of the two updates last.
TEST(CouplingGuide, TwoGuidesShareTheTractorsMarkerAndLine) {
    for (const bool nearFirst : {true, false}) {
        VehicleRig rig;
        Object& hitch = rig.scene.createObject("Hitch");
        Object& marker = rig.scene.createObject("Marker");
        marker.setActive(false);
        Text& text = rig.scene.createObject("Line").addComponent<Text>();
        const float eyesZ[] = {nearFirst ? 1.0f : 30.0f, nearFirst ? 30.0f : 1.0f};
        for (int i = 0; i < 2; ++i) {
            Object& t = rig.scene.createObject("Trailer" + std::to_string(i));
            t.transform().setPosition({0.0f, 0.0f, -eyesZ[i]});
            Trailer& trailer = t.addComponent<Trailer>();
            trailer.pointTrailer = &t;
            trailer.pointTruck = &hitch;
            CouplingGuide& guide = rig.scene.createObject("Guide" + std::to_string(i)).addComponent<CouplingGuide>();
            guide.trailer = &trailer;
            guide.marker = &marker;
            guide.guideText = &text;
        }
        rig.frames(3);
        EXPECT_TRUE(marker.activeSelf()) << (nearFirst ? "first" : "second") << " trailer close";
        EXPECT_EQ(text.text, "Hitch 100 cm: reverse slowly (Brake, S)");
    }
}

}  // namespace
}  // namespace sw::test
