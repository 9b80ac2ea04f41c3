/*
 * Feeds input events in between frames and checks the state that each frame then shows. Events
 * queue up until beginFrame, which applies them, ends the edges of the frame before and moves the
 * smoothed axes on by the frame time; the queries read the result. When one key or pointer goes
 * down and up between two frames, the changes are spread over successive frames so that none is
 * lost. Text capture is different: it filters key queries at once, without a new frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace sw {
namespace {

// A long frame keeps the axis steps easy to follow: at 3 units per second an axis moves 0.3 a
// frame.
constexpr float kDt = 0.1f;

TEST(Input, KeyEdgesLastOneFrameEach) {
    Input in;
    in.keyEvent(KeyCode::LeftShift, true);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::LeftShift));
    EXPECT_TRUE(in.getKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(in.anyKeyDown());
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::LeftShift));
    EXPECT_FALSE(in.getKeyDown(KeyCode::LeftShift));
    EXPECT_FALSE(in.anyKeyDown());
    in.keyEvent(KeyCode::LeftShift, false);
    in.beginFrame(kDt);
    EXPECT_FALSE(in.getKey(KeyCode::LeftShift));
    EXPECT_TRUE(in.getKeyUp(KeyCode::LeftShift));
    in.beginFrame(kDt);
    EXPECT_FALSE(in.getKeyUp(KeyCode::LeftShift));
}

TEST(Input, ATapBetweenTwoFramesIsSeenAsPressThenRelease) {
    Input in;
    in.keyEvent(KeyCode::H, true);
    in.keyEvent(KeyCode::H, false);
    // Both events are waiting, but this frame shows the press alone; the release is held back for
    // the next.
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyDown(KeyCode::H));
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyUp(KeyCode::H));
    EXPECT_FALSE(in.getKey(KeyCode::H));
}

TEST(Input, RestoredKeysAreHeldUntilReleasedAndKeysLongIdleStillRespond) {
    Input in;
    in.keyEvent(KeyCode::Q, true);
    in.beginFrame(kDt);
    LatchedInput state;
    // Mouse buttons are key codes too, so a restored Mouse0 is what getMouseButton(0) reads below.
    state.heldKeys = {KeyCode::W, KeyCode::Mouse0};
    in.restoreLatched(state);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::W));
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_FALSE(in.getKey(KeyCode::Q)) << "the restore replaces what was held";
    EXPECT_FALSE(in.getKeyDown(KeyCode::W)) << "held since before this frame";
    in.keyEvent(KeyCode::W, false);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyUp(KeyCode::W));
    // Idle frames let the release edge run out, so that the press further down starts from a key
    // at rest.
    for (int i = 0; i < 5; ++i) in.beginFrame(kDt);
    EXPECT_FALSE(in.getKeyUp(KeyCode::W));
    EXPECT_TRUE(in.anyKey()) << "the mouse button is still held";
    in.keyEvent(KeyCode::W, true);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyDown(KeyCode::W));
}

// keyFromNumber turns plain numbers into keys, so renumbering the enum would change which key a
// given number means.
TEST(Input, KeyNumbersFollowTheClassicKeysyms) {
    EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
    EXPECT_EQ(static_cast<int>(KeyCode::RightShift), 303);
    EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
    EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
    EXPECT_EQ(static_cast<int>(KeyCode::A), 97);
    EXPECT_EQ(static_cast<int>(KeyCode::Z), 122);
    EXPECT_EQ(keyFromName("LeftShift"), KeyCode::LeftShift);
    // A lower-case letter finds its key as well.
    EXPECT_EQ(keyFromName("w"), KeyCode::W);
    EXPECT_EQ(keyFromNumber(304), KeyCode::LeftShift);
    // Numbers and names without a key give an empty optional rather than some default key.
    EXPECT_FALSE(keyFromNumber(5).has_value());
    EXPECT_FALSE(keyFromName("NoSuchKey").has_value());
    EXPECT_EQ(keyName(KeyCode::KeypadEnter), "KeypadEnter");
}

TEST(Input, KeyAxesSmoothInAndReturnExactlyToZero) {
    Input in;
    in.keyEvent(KeyCode::UpArrow, true);
    in.beginFrame(kDt);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.3f);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 1.0f);
    // The axis climbs 0.3, 0.6, 0.9 and then stops at 1.0; the spare frames show that it does not
    // overshoot.
    for (int i = 0; i < 5; ++i) in.beginFrame(kDt);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    in.keyEvent(KeyCode::UpArrow, false);
    // Falls from 1.0 through 0.7 and 0.4 to about 0.1. A fourth full step would reach -0.2, so it
    // has to be cut off at zero.
    for (int i = 0; i < 3; ++i) in.beginFrame(kDt);
    EXPECT_GT(in.getAxis("Vertical"), 0.0f);
    in.beginFrame(kDt);
    EXPECT_EQ(in.getAxis("Vertical"), 0.0f) << "gravity lands exactly on zero";
}

TEST(Input, ReversingAnAxisSnapsThroughZero) {
    Input in;
    in.keyEvent(KeyCode::D, true);
    for (int i = 0; i < 4; ++i) in.beginFrame(kDt);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
    in.keyEvent(KeyCode::D, false);
    in.keyEvent(KeyCode::A, true);
    in.beginFrame(kDt);
    // Without the snap the axis would ease down from 1.0 to 0.7; instead it drops to zero and
    // takes its first step of 0.3 the other way.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.3f);
}

TEST(Input, MouseAxesReportThisFramesMotionOnly) {
    Input in;
    in.mouseMotion(10, -5);
    in.mouseMotion(10, 0);
    in.mouseScroll(1);
    in.beginFrame(kDt);
    // Motions within a frame add up before scaling: (10 + 10) * 0.1 = 2.0 for x and (-5 + 0) * 0.1
    // = -0.5 for y. No frame time enters into it.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -0.5f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.1f);
    in.beginFrame(kDt);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
    // An unknown axis name reads as zero.
    EXPECT_EQ(in.getAxis("No Such Axis"), 0.0f);
}

TEST(Input, PointersReportPressHoldAndReleaseIndependently) {
    Input in;
    in.pointerEvent(1, {10, 10}, true);
    in.pointerEvent(2, {50, 50}, true);
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_TRUE(in.pointers()[0].pressedThisFrame);
    // A pointer press counts as a key press here, although no key event was sent.
    EXPECT_TRUE(in.anyKeyDown());
    in.pointerEvent(1, {12, 10}, false);
    in.beginFrame(kDt);
    // A lifted pointer stays listed for one more frame, so that its release can be seen.
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
    EXPECT_FALSE(in.pointers()[0].down);
    EXPECT_TRUE(in.pointers()[1].down);
    EXPECT_FALSE(in.pointers()[1].pressedThisFrame);
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    // Pointer 2 has moved up to index 0 now that pointer 1 is gone: follow a pointer across frames
    // by its id, not its index.
    EXPECT_EQ(in.pointers()[0].id, 2);
}

TEST(Input, APointerTapShowsAPressThenARelease) {
    Input in;
    in.pointerEvent(kMousePointerId, {5, 5}, true);
    in.pointerEvent(kMousePointerId, {5, 5}, false);
    // Frame one shows the press, frame two the release, and frame three no longer lists the
    // pointer.
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].pressedThisFrame);
    EXPECT_TRUE(in.pointers()[0].down);
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers().empty());
}

// Lifting a held pointer and pressing it again elsewhere between two frames (a quick mouse user
// going from one button to the next) shows the lift where it happened, then the new press and hold.
TEST(Input, ALiftAndANewPressBetweenTwoFramesAreBothSeen) {
    Input in;
    in.pointerEvent(kMousePointerId, {5, 5}, true);
    in.beginFrame(kDt);
    in.pointerEvent(kMousePointerId, {5, 5}, false);
    in.pointerEvent(kMousePointerId, {80, 40}, true);
    in.pointerEvent(kMousePointerId, {82, 40}, true);  // dragged a little
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
    // The release keeps the place of the lift, although the newer press at (80, 40) was already
    // waiting; otherwise a button under (5, 5) would miss its release.
    EXPECT_EQ(in.pointers()[0].position, (Vec2{5, 5}));
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].pressedThisFrame);
    // The drag arrived while the press was still waiting, so the press appears at the latest
    // position, (82, 40).
    EXPECT_EQ(in.pointers()[0].position, (Vec2{82, 40}));
    in.beginFrame(kDt);
    ASSERT_EQ(in.pointers().size(), 1u);
    EXPECT_TRUE(in.pointers()[0].down) << "still held";
    EXPECT_FALSE(in.pointers()[0].pressedThisFrame);
    in.pointerEvent(kMousePointerId, {82, 40}, false);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);

    // A lift, then a whole click elsewhere, all between two frames: lift, press, release in turn.
    in.beginFrame(kDt);
    // The frame just before dropped the released pointer, so this press starts from an empty list.
    in.pointerEvent(kMousePointerId, {5, 5}, true);
    in.beginFrame(kDt);
    in.pointerEvent(kMousePointerId, {5, 5}, false);
    in.pointerEvent(kMousePointerId, {60, 60}, true);
    in.pointerEvent(kMousePointerId, {60, 60}, false);
    // Three changes are waiting, so they take three frames to come out, one in each.
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers()[0].pressedThisFrame);
    EXPECT_EQ(in.pointers()[0].position, (Vec2{60, 60}));
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.pointers().empty());
}

TEST(Input, TypedTextLastsOneFrameAndACapturedKeyboardHidesOnlyKeys) {
    Input in;
    in.textEvent("A\xC3\xA7");
    // The constant is a single char with no terminator, so the view needs its length of 1 spelled
    // out.
    in.textEvent(std::string_view(&Input::kTextBackspace, 1));
    in.keyEvent(KeyCode::W, true);
    in.keyEvent(KeyCode::Mouse0, true);
    in.beginFrame(kDt);
    // Text events are joined in order and the backspace stays in as a character, for the reader of
    // the text to apply.
    EXPECT_EQ(in.typedText(), "A\xC3\xA7\b");
    in.setTextCaptured(true);
    // Capture hides the key from queries but leaves its state alone, which is why it reads as held
    // again once capture ends.
    EXPECT_FALSE(in.getKey(KeyCode::W));
    EXPECT_FALSE(in.getKeyDown(KeyCode::W));
    EXPECT_TRUE(in.getKey(KeyCode::Mouse0));
    in.beginFrame(kDt);
    EXPECT_EQ(in.typedText(), "");
    in.setTextCaptured(false);
    EXPECT_TRUE(in.getKey(KeyCode::W)) << "the key was held all along";
}

}  // namespace
}  // namespace sw
