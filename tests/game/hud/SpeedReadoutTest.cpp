// The HUD's speed line.
#include "game/hud/SpeedReadout.h"

#include <gtest/gtest.h>

namespace sw::test {
namespace {

// The input is in metres per second, times 3.6: 2.5 gives 9, and 0.13 gives 0.468, shown as 0.
TEST(SpeedReadout, LineInWholeKilometresPerHour) {
    EXPECT_EQ(SpeedReadout::line(0.0f), "0 km/h");
    EXPECT_EQ(SpeedReadout::line(2.5f), "9 km/h");
    EXPECT_EQ(SpeedReadout::line(-2.5f), "9 km/h") << "reversing reads as a speed, not a negative";
    EXPECT_EQ(SpeedReadout::line(0.13f), "0 km/h");
}

}  // namespace
}  // namespace sw::test
