/*
 * Checks text entry at two levels: the static filter on its own, with a table of typed and kept
 * strings, and a live field in a world fed with pointer and text events. The fixture steps a frame
 * after each event, so every check sees the result of the input before it. Focus and the input's
 * text capture are expected to go together, and the fixture counts finished edits through the
 * field's callback.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

TEST(InputField, CleanKeepsWhatTheFontDrawsUpToTheLimitInLetters) {
    struct Case {
        const char* name;
        std::string typed;
        int limit;
        InputContentType type;
        std::string kept;
    };
    // The limit applies to what survives the filter, in letters rather than bytes: "1a2 3-" with
    // limit 3 still reaches the 3, and the Turkish row keeps six letters in eleven bytes. A limit
    // of 0 means none. A broken sequence loses its own bytes but not the plain letter after it.
    // Some literals are split because a hex escape would otherwise swallow a following letter such
    // as b or d.
    const Case cases[] = {
        {"empty", "", 20, InputContentType::Standard, ""},
        {"plain", "Sam", 20, InputContentType::Standard, "Sam"},
        {"very long, cut at the limit", std::string(500, 'x'), 20, InputContentType::Standard, std::string(20, 'x')},
        {"Turkish letters count as one each", "\xC5\x9Fi\xC4\x9F\xC4\xB1\xC4\xB0\xC3\xA7\xC3\xB6\xC3\xBC", 6,
         InputContentType::Standard, "\xC5\x9Fi\xC4\x9F\xC4\xB1\xC4\xB0\xC3\xA7"},
        {"emoji and CJK are not drawn", "a\xF0\x9F\x98\x80" "b\xE6\xBC\xA2", 20, InputContentType::Standard, "ab"},
        {"control characters dropped", "a\tb\nc\x7F" "d\xC2\x85", 20, InputContentType::Standard, "abcd"},
        {"malformed bytes dropped", "a\xC3" "b\xFF" "c\xE2\x82", 20, InputContentType::Standard, "abc"},
        {"number field keeps digits", "1a2 3-", 3, InputContentType::IntegerNumber, "123"},
        {"no limit", std::string(100, 'y'), 0, InputContentType::Standard, std::string(100, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputField::clean(c.typed, c.limit, c.type), c.kept);
    }
}

class InputFieldFixture : public ::testing::Test {
protected:
    InputFieldFixture() : world(log), scene(world.createScene("ui")) {
        log.setEcho(false);
        world.addService(ui);
        Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        Object& box = scene.createObject("Name", &canvas);
        auto& rt = box.addComponent<RectTransform>();
        // The box spans x 440 to 840 and y 330 to 390, so a tap at (640, 360) hits it and one at
        // (50, 50) misses.
        rt.sizeDelta = {400, 60};  // centred on the 1280 x 720 window
        box.addComponent<Image>();
        field = &box.addComponent<InputField>();
        Object& value = scene.createObject("Value", &box);
        value.addComponent<RectTransform>();
        shown = &value.addComponent<Text>();
        field->textComponent = shown;
        field->characterLimit = 5;
        field->onEndEdit.push_back([this] { ++ended; });
        frame();
    }
    void frame() { world.frame(1.0f / 60.0f); }
    // Press and release get a frame each, so the field sees them as separate steps.
    void tap(Vec2 at) {
        world.input().pointerEvent(kMousePointerId, at, true);
        frame();
        world.input().pointerEvent(kMousePointerId, at, false);
        frame();
    }
    void type(std::string_view text) {
        world.input().textEvent(text);
        frame();
    }

    // Declaration order matters: the world is built from the log and the scene from the world, and
    // the members are destroyed in reverse.
    Log log;
    World world;
    Scene& scene;
    UiSystem ui;
    InputField* field = nullptr;
    Text* shown = nullptr;
    int ended = 0;
};

TEST_F(InputFieldFixture, APressFocusesItTypingEditsAndReturnEndsTheEdit) {
    type("ignored");
    EXPECT_EQ(field->text(), "") << "text typed before the field has the keyboard goes nowhere";
    tap({640, 360});
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(world.input().textCaptured());
    type("Ay\xC5\x9F");
    EXPECT_EQ(field->text(), "Ay\xC5\x9F");
    EXPECT_EQ(shown->text, "Ay\xC5\x9F|") << "a caret while focused";
    type("\b");
    EXPECT_EQ(field->text(), "Ay") << "Backspace takes the whole two-byte letter";
    // Two letters are there and four arrive, which makes six; the limit of 5 drops the last one.
    type("e\xC3\xA7\xC3\xA7\xC3\xA7");
    EXPECT_EQ(field->text(), "Aye\xC3\xA7\xC3\xA7") << "the limit counts letters";
    type("\n");
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(world.input().textCaptured());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown->text, "Aye\xC3\xA7\xC3\xA7");
    tap({640, 360});
    // One event carries three characters, handled in order: Backspace removes a letter, Escape
    // ends the edit and keeps that removal, and the x finds no focused field.
    type("\b\x1b" "x");
    EXPECT_FALSE(field->focused()) << "Escape ends the edit too";
    EXPECT_EQ(field->text(), "Aye\xC3\xA7") << "what was typed after it goes nowhere";
    EXPECT_EQ(ended, 2);
}

TEST_F(InputFieldFixture, APressElsewhereOrLosingTheObjectGivesTheKeyboardBack) {
    tap({640, 360});
    ASSERT_TRUE(field->focused());
    tap({50, 50});
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, 1);
    tap({640, 360});
    ASSERT_TRUE(world.input().textCaptured());
    field->gameObject().setActive(false);
    // No frame has run since the object was hidden, so the capture must be released during the
    // deactivation.
    EXPECT_FALSE(world.input().textCaptured()) << "a hidden field must not keep the keyboard";
    field->gameObject().setActive(true);
    // Showing the field again does not bring the focus back; it would take a new press.
    type("abc");
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldFixture, SetTextIsCleanedLikeTypedText) {
    // The tab is dropped before the limit of 5 is counted, so five letters remain. The shown text
    // follows at once, without a frame.
    field->setText("\tLongerThanFive");
    EXPECT_EQ(field->text(), "Longe");
    EXPECT_EQ(shown->text, "Longe");
}

}  // namespace
}  // namespace sw
