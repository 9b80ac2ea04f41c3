// The coupling guide: its distance line and cues, the speed caps near the trailer, and the parking
// brake that holds an uncoupled trailer.
#include "game/trailers/CouplingGuide.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sw::test
