// The game controller in the input: pad chords that hold keys, shoulder layers, key capture for
// rebinding, axis tuning, the dead zone and rumble requests.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace sw {
namespace {

// The tuning test multiplies its expected keyboard ramp by this frame length, so a change here
// moves that value too.
constexpr float kDt = 0.1f;

// Only feeds events, in list order, and starts no frame. Callers run beginFrame before they query
// a key, so the whole list lands in one frame.
void hold(Input& in, std::initializer_list<KeyCode> keys, bool down) {
    for (KeyCode k : keys) in.keyEvent(k, down);
}

// A crane-like layout: A releases the hook (N), the right stick raises the boom (R) or, with the
// right shoulder, extends the telescope (T with Shift).
Input craneLayout() {
    Input in;
    // The D-pad test relies on the defaults kept here, because none of the three bindings added
    // below names a D-pad control.
    std::vector<PadBinding> b = Input::defaultPadBindings();
    // Each binding gives the control that must be held as well (None for no condition), then the
    // control itself, then the key and modifier it holds.
    b.push_back({KeyCode::None, KeyCode::PadA, {KeyCode::N, KeyCode::None}});
    b.push_back({KeyCode::None, KeyCode::PadRightStickUp, {KeyCode::R, KeyCode::None}});
    // Shares its stick direction with the binding above. With the shoulder held this one has to
    // win alone, or the boom would move along with the telescope.
    b.push_back({KeyCode::PadRightShoulder, KeyCode::PadRightStickUp, {KeyCode::T, KeyCode::LeftShift}});
    in.setPadBindings(std::move(b));
    return in;
}

TEST(PadInput, AChordHoldsItsKeysWithTheirEdges) {
    Input in = craneLayout();
    hold(in, {KeyCode::PadA}, true);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyDown(KeyCode::N));
    EXPECT_TRUE(in.getKey(KeyCode::PadA));
    // No event is fed before this second frame, so the key stays held while its down edge, which
    // lasts one frame, is gone.
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::N));
    EXPECT_FALSE(in.getKeyDown(KeyCode::N));
    hold(in, {KeyCode::PadA}, false);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyUp(KeyCode::N));
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    // No beginFrame follows: the event itself switches the last device.
    in.keyEvent(KeyCode::Q, true);
    EXPECT_EQ(in.lastDevice(), InputDevice::KeyboardMouse);
}

TEST(PadInput, AShoulderPicksTheSecondLayerOfAStick) {
    struct Case {
        const char* what;
        // An initializer_list does not own its elements. The braced entries of cases keep the
        // arrays alive as long as cases itself; a Case copied out of this scope would dangle.
        std::initializer_list<KeyCode> held;
        bool boom, telescope;
    };
    const Case cases[] = {
        {"stick alone: boom", {KeyCode::PadRightStickUp}, true, false},
        {"shoulder and stick: telescope only", {KeyCode::PadRightShoulder, KeyCode::PadRightStickUp}, false, true},
        {"shoulder alone: nothing", {KeyCode::PadRightShoulder}, false, false},
    };
    for (const Case& c : cases) {
        // A new Input for each case, so that keys held in one case do not leak into the next.
        Input in = craneLayout();
        hold(in, c.held, true);
        in.beginFrame(kDt);
        EXPECT_EQ(in.getKey(KeyCode::R), c.boom) << c.what;
        EXPECT_EQ(in.getKey(KeyCode::T), c.telescope) << c.what;
        EXPECT_EQ(in.getKey(KeyCode::LeftShift), c.telescope) << c.what << ": the triple's modifier comes with it";
    }
}

TEST(PadInput, TheDpadDrivesAsTheArrowsDoAndAKeyHeldTwiceStaysHeld) {
    Input in = craneLayout();
    in.keyEvent(KeyCode::PadDpadUp, true);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::UpArrow));
    // Only the sign is tested, which leaves the ramp speed of the axis free to change.
    EXPECT_GT(in.getAxis("Vertical"), 0.0f);
    in.keyEvent(KeyCode::UpArrow, true);  // keyboard too; the pad lets go
    // Both changes fall in one frame, with the keyboard press before the pad release. The key
    // passes from one holder to the other, so no up edge may show.
    in.keyEvent(KeyCode::PadDpadUp, false);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKey(KeyCode::UpArrow));
    EXPECT_FALSE(in.getKeyUp(KeyCode::UpArrow));
}

TEST(PadInput, CaptureReportsTheFirstKeyAndHidesItUntilReleased) {
    Input in = craneLayout();
    in.setKeyCapture(true);
    in.keyEvent(KeyCode::Mouse0, true);  // the click that started listening is not a key to bind
    in.keyEvent(KeyCode::K, true);
    in.beginFrame(kDt);
    // ASSERT stops the test here, since dereferencing an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(in.capturedKey());
    EXPECT_EQ(*in.capturedKey(), KeyCode::K);
    EXPECT_FALSE(in.getKey(KeyCode::K)) << "a captured key reaches no component";
    EXPECT_TRUE(in.getKey(KeyCode::Mouse0)) << "the pointer still works the screen";
    in.setKeyCapture(false);
    in.beginFrame(kDt);
    EXPECT_FALSE(in.capturedKey());
    EXPECT_FALSE(in.getKey(KeyCode::K)) << "still held from the capture: hidden";
    in.keyEvent(KeyCode::K, false);
    in.beginFrame(kDt);
    EXPECT_FALSE(in.getKeyUp(KeyCode::K)) << "its release is not seen either";
    in.keyEvent(KeyCode::K, true);
    in.beginFrame(kDt);
    EXPECT_TRUE(in.getKeyDown(KeyCode::K)) << "pressed again after the capture: a key as any other";

    // K is still down from the step above. It was pressed before this capture began, and the
    // expected result is PadA, not K.
    in.setKeyCapture(true);
    in.keyEvent(KeyCode::JoystickButton0, true);  // the backend sends the classic number with it
    in.keyEvent(KeyCode::PadA, true);
    in.beginFrame(kDt);
    EXPECT_EQ(in.capturedKey(), KeyCode::PadA);
    EXPECT_FALSE(in.getKey(KeyCode::JoystickButton0)) << "hidden too";
    EXPECT_FALSE(in.getKey(KeyCode::N)) << "a captured pad control holds none of its keys";
}

TEST(PadInput, CaptureTakesTheLowestKeyCodeOfAFrameWhateverTheFeedOrder) {
    Input in;
    in.keyEvent(KeyCode::Z, true);  // held before the capture: not a new key
    in.beginFrame(kDt);
    in.setKeyCapture(true);
    // The higher code is fed first, so taking the first event would give K instead of B.
    in.keyEvent(KeyCode::K, true);
    in.keyEvent(KeyCode::B, true);
    in.beginFrame(kDt);
    EXPECT_EQ(in.capturedKey(), KeyCode::B);
    in.keyEvent(KeyCode::A, true);
    in.beginFrame(kDt);
    EXPECT_EQ(in.capturedKey(), KeyCode::A) << "a key still held is not taken again";
    // Nothing new is pressed in this frame, though all four keys are still down: a captured key is
    // reported for one frame only.
    in.beginFrame(kDt);
    EXPECT_FALSE(in.capturedKey());
}

TEST(PadInput, TuningScalesAndInvertsTheAxes) {
    Input in;
    // The tuning is a scale followed by an invert flag. Ten pixels at scale 2, inverted, count as
    // -20 pixels in the check below.
    in.setAxisTuning("Mouse X", {2.0f, true});
    in.setAxisTuning("Mouse ScrollWheel", {0.5f, false});
    in.setAxisTuning("Horizontal", {1.0f, true});
    in.mouseMotion(10.0f, 10.0f);
    in.mouseScroll(2.0f);
    in.setAnalogAxis("Horizontal", 0.5f);
    in.beginFrame(kDt);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), -2.0f * 10.0f * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 10.0f * Input::kMouseAxisPerPixel) << "each axis has its own tuning";
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.5f * 2.0f * Input::kScrollAxisPerNotch);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.5f);
    // The raw axis gives the direction only: 0.5 inverted reads -1, not -0.5.
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), -1.0f);

    // Steering sensitivity makes the keys reach full lock sooner.
    Input fast;
    fast.setAxisTuning("Horizontal", {2.0f, false});
    fast.keyEvent(KeyCode::D, true);
    fast.beginFrame(kDt);
    // One frame of a held key moves the axis by sensitivity times frame time, and the scale of 2
    // doubles that step.
    EXPECT_FLOAT_EQ(fast.getAxis("Horizontal"), 2.0f * Input::kAxisSensitivity * kDt);
}

TEST(PadInput, DeadZoneIsClampedAndTheStrongestRumbleWins) {
    Input in;
    // 2 lies above the allowed range and -1 below it, so each call ends on a different limit.
    in.setStickDeadZone(2.0f);
    EXPECT_FLOAT_EQ(in.stickDeadZone(), Input::kMaxStickDeadZone);
    in.setStickDeadZone(-1.0f);
    EXPECT_FLOAT_EQ(in.stickDeadZone(), 0.0f);

    EXPECT_FALSE(in.takeRumble());
    in.rumble(0.2f, 0.2f, 0.1f);
    // The strongest request sits in the middle, so neither the first nor the last can win by its
    // place. The weakest one lasts longest, which shows that the duration comes from the winner
    // (0.3 s) and is not the maximum (1 s).
    in.rumble(0.9f, 3.0f, 0.3f);
    in.rumble(0.1f, 0.1f, 1.0f);
    const std::optional<RumbleRequest> r = in.takeRumble();
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->low, 0.9f);
    EXPECT_FLOAT_EQ(r->high, 1.0f) << "strengths are brought into 0..1";
    EXPECT_FLOAT_EQ(r->seconds, 0.3f);
    EXPECT_FALSE(in.takeRumble()) << "taken once";
}

}  // namespace
}  // namespace sw
