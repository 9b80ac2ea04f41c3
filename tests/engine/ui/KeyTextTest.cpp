// Key tokens in on-screen text: the player's key, or the pad chord after a pad was used.
#include "engine/ui/KeyText.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace sw {
namespace {

TEST(KeyText, TokensShowTheKeyOrThePadChordThatHoldsIt) {
    Input in;
    std::vector<PadBinding> pads = Input::defaultPadBindings();
    // The first field is None, so LT alone holds LeftShift and H, and the pad column reads plain
    // LT with no plus sign.
    pads.push_back({KeyCode::None, KeyCode::PadLeftTrigger, {KeyCode::H, KeyCode::LeftShift}});
    // Here the first field names a button, so the pad needs both inputs and the expected text
    // joins them: RB+RS Up for LeftShift+T.
    pads.push_back({KeyCode::PadRightShoulder, KeyCode::PadRightStickUp, {KeyCode::T, KeyCode::LeftShift}});
    in.setPadBindings(pads);
    in.setKeyRenames({{KeyCode::N, KeyCode::K}});
    struct Case {
        const char* text;
        const char* keyboard;
        const char* pad;
    };
    const Case cases[] = {
        {"Hook  {N}", "Hook  K", "Hook  K"},  // moved by the player; no chord holds K
        {"Hook dn  {LeftShift+H}", "Hook dn  Shift+H", "Hook dn  LT"},
        {"Tele out  {LeftShift+T}", "Tele out  Shift+T", "Tele out  RB+RS Up"},
        {"Sling: {Return}, beams {Alpha3}", "Sling: Enter, beams 3", "Sling: Enter, beams 3"},
        {"Drive {UpArrow}", "Drive Up", "Drive D-Up"},
        {"{NoSuchKey} and {{braces} and {unclosed", "{NoSuchKey} and {braces} and {unclosed",
         "{NoSuchKey} and {braces} and {unclosed"},
    };
    for (const Case& c : cases) {
        // The text follows the device used last. The row before ended on a pad press, so a
        // keyboard key has to come in first or the keyboard column would be checked against pad
        // names.
        in.keyEvent(KeyCode::Q, true);
        EXPECT_EQ(expandKeyTokens(c.text, in), c.keyboard) << c.text;
        in.keyEvent(KeyCode::PadA, true);
        EXPECT_EQ(expandKeyTokens(c.text, in), c.pad) << c.text;
    }
}

}  // namespace
}  // namespace sw
