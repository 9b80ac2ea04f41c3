#include "game/crane/InfoPanelCrane.h"

#include <gtest/gtest.h>

#include "tests/game/crane/CraneRig.h"

namespace sw::test {
namespace {

const Color kGreen = Color::rgba8(0, 255, 2, 255);
const Color kWhite = Color::rgba8(255, 255, 255, 255);

// The slew number is the truncated angle; the icon is green within about 1.146 degrees of a whole turn.
TEST(InfoPanelCraneSlew, NumberAndIconColourFromTheAngle) {
    struct Case {
        float rotZ;
        const char* text;
        bool green;
    };
    const std::vector<Case> cases{
        {0.0f, "0", true},    {-0.9f, "0", true},   {0.99f, "0", true},   {-1.0f, "-1", true},
        {1.1f, "1", true},    {1.2f, "1", false},   {2.5f, "2", false},   {-2.5f, "-2", false},
        {360.0f, "360", true}, {-720.4f, "-720", true}, {180.0f, "180", false}, {1e20f, "9000000000000000000", false},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        rig.panel.rotZ = c.rotZ;
        rig.panel.IndicatorCraneRot();
        EXPECT_EQ(rig.textRot.text, c.text) << c.rotZ;
        EXPECT_EQ(rig.rotIcon.color == kGreen, c.green) << c.rotZ;
        EXPECT_EQ(rig.rotIcon.color == kWhite, !c.green) << c.rotZ;
    }
}

// The markers are placed first and their coordinates clamped after, so a marker can stand one step outside.
TEST(InfoPanelCraneMarkers, PlacedBeforeTheClampAndCountWritten) {
    struct Case {
        float in;
        float clamped;
    };
    for (const Case c : {Case{300.0f, InfoPanelCrane::kArrowPos1Max}, Case{100.0f, InfoPanelCrane::kArrowPos1Min},
                         Case{150.0f, 150.0f}}) {
        CraneRig rig;
        rig.panel.arrowPos1 = c.in;
        rig.panel.meterArrowPos1 = -3;
        rig.panel.IndicatorCranePos1();
        EXPECT_EQ(rig.marker1.transform().position(), (Vec3{c.in, 39.8f, 0.0f}));
        EXPECT_FLOAT_EQ(rig.panel.arrowPos1, c.clamped);
        EXPECT_EQ(rig.textPos1.text, "-3");
    }
    for (const Case c : {Case{90.0f, InfoPanelCrane::kArrowPos2Max}, Case{20.0f, InfoPanelCrane::kArrowPos2Min},
                         Case{50.0f, 50.0f}}) {
        CraneRig rig;
        rig.panel.arrowPos2 = c.in;
        rig.panel.meterArrowPos2 = 1720;
        rig.panel.IndicatorCranePos2();
        EXPECT_EQ(rig.marker2.transform().position(), (Vec3{270.78f, c.in, 0.0f}));
        EXPECT_FLOAT_EQ(rig.panel.arrowPos2, c.clamped);
        EXPECT_EQ(rig.textPos2.text, "1720");
    }
}

// InMeter clamps both counts and colours each marker green exactly at 0.
TEST(InfoPanelCraneMeters, ClampsAndColours) {
    struct Case {
        std::int32_t in1, in2;
        std::int32_t out1, out2;
    };
    const std::vector<Case> cases{
        {-1, -1, 0, 0}, {0, 5, 0, 5}, {1, 0, 1, 0}, {1671, 1721, 1670, 1720}, {1670, 1720, 1670, 1720},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        rig.panel.meterArrowPos1 = c.in1;
        rig.panel.meterArrowPos2 = c.in2;
        rig.panel.InMeter();
        EXPECT_EQ(rig.panel.meterArrowPos1, c.out1);
        EXPECT_EQ(rig.panel.meterArrowPos2, c.out2);
        EXPECT_EQ(rig.marker1.color, c.out1 == 0 ? kGreen : kWhite) << c.in1;
        EXPECT_EQ(rig.marker2.color, c.out2 == 0 ? kGreen : kWhite) << c.in2;
    }
}

// Counting the telescope down from 1: "1" in that frame, "0" from the next motion frame on.
TEST(InfoPanelCraneMeters, TelescopeCountLagsByAFrameAndStopsAtZero) {
    CraneRig rig;
    rig.panel.meterArrowPos1 = 1;
    rig.crane.koluzatac();
    const std::vector<const char*> written{"1", "0", "0", "0"};
    for (const char* text : written) {
        rig.frame();
        EXPECT_EQ(rig.textPos1.text, text);
    }
    EXPECT_EQ(rig.panel.meterArrowPos1, -1);  // stored one below, brought back by the next InMeter
    EXPECT_EQ(rig.marker1.color, kGreen);
}

// Counts stop at 1670 and 1720 however long the control is held.
TEST(InfoPanelCraneMeters, CountsStopAtTheirUpperBounds) {
    CraneRig rig;
    rig.panel.meterArrowPos1 = 1660;
    rig.panel.meterArrowPos2 = 1700;
    rig.crane.kolkisaltac();
    rig.crane.koluindir();
    rig.frames(100);
    EXPECT_EQ(rig.textPos1.text, "1670");
    EXPECT_EQ(rig.textPos2.text, "1720");
    rig.frame();
    EXPECT_EQ(rig.textPos1.text, "1670");
    EXPECT_EQ(rig.textPos2.text, "1720");
}

// The crane counts as stowed exactly when all three texts are the one-character string "0".
TEST(InfoPanelCraneStowed, OnlyThreeZeroTexts) {
    struct Case {
        const char* rot;
        const char* pos1;
        const char* pos2;
        bool stowed;
    };
    const std::vector<Case> cases{
        {"0", "0", "0", true},  {"0", "0", "", false},   {"", "0", "0", false},  {"00", "0", "0", false},
        {"0", "1", "0", false}, {"0", "0", "-0", false}, {"0 ", "0", "0", false}, {"360", "0", "0", false},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        rig.textRot.text = c.rot;
        rig.textPos1.text = c.pos1;
        rig.textPos2.text = c.pos2;
        rig.frame();
        EXPECT_EQ(rig.panel.OnOffHoohIndicator_Bool, c.stowed)
            << "'" << c.rot << "' '" << c.pos1 << "' '" << c.pos2 << "'";
    }
    CraneRig rig;
    rig.panel.textPosition2 = nullptr;
    rig.textRot.text = rig.textPos1.text = "0";
    rig.frame();
    EXPECT_FALSE(rig.panel.OnOffHoohIndicator_Bool) << "a missing text is not a zero";
}

// A slewing indicator at 360 degrees reads "360": the crane is not stowed after a full turn.
TEST(InfoPanelCraneStowed, AFullTurnIsNotStowed) {
    CraneRig rig;
    rig.crane.speedRotationCrane = 90.0f;
    rig.panel.speesRotation = 90.0f;
    rig.textPos1.text = rig.textPos2.text = "0";
    rig.crane.kabinsolac();
    rig.frames(80, 0.05f);  // 4 s in exact steps of 4.5 degrees: +360 on the indicator
    EXPECT_EQ(rig.textRot.text, "360");
    EXPECT_EQ(rig.rotIcon.color, kGreen);
    EXPECT_FALSE(rig.panel.OnOffHoohIndicator_Bool);
}

// PanelCrane and IconPanelCrane show on one call and hide on the next; StartCraneText alternates D and P.
TEST(InfoPanelCraneToggles, AlternateFromTheirFirstCall) {
    CraneRig rig;
    Image& panelImage = rig.panel.gameObject().createChild("PanelImage").addComponent<Image>();
    Image& iconA = rig.panel.gameObject().createChild("IconA").addComponent<Image>();
    Image& iconB = rig.panel.gameObject().createChild("IconB").addComponent<Image>();
    Text& letter = rig.panel.gameObject().createChild("Letter").addComponent<Text>();
    rig.panel.panelCraneIm = &panelImage;
    rig.panel.panelCraneImage = &iconA;
    rig.panel.panelCraneBot = &iconB;
    rig.panel.textStartCrane = &letter;
    std::vector<Component*> readOuts{&panelImage, &rig.rotIcon, &rig.marker1, &rig.marker2,
                                     &rig.textRot, &rig.textPos1, &rig.textPos2, &letter};
    for (Component* c : readOuts) c->setEnabled(false);
    iconA.setEnabled(false);
    iconB.setEnabled(false);
    for (const bool shown : {true, false, true}) {
        rig.panel.PanelCrane();
        rig.panel.IconPanelCrane();
        for (Component* c : readOuts) EXPECT_EQ(c->enabled(), shown) << c->gameObject().name();
        EXPECT_EQ(iconA.enabled(), shown);
        EXPECT_EQ(iconB.enabled(), shown);
    }
    for (const char* expected : {"D", "P", "D"}) {
        rig.panel.StartCraneText();
        EXPECT_EQ(letter.text, expected);
    }
}

}  // namespace
}  // namespace sw::test
