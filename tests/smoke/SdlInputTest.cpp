// SDL events through the window backend into the engine's input (needs the Xvfb display).
#include <gtest/gtest.h>

#include "engine/backends/SdlPlatform.h"
#include "engine/input/Input.h"

namespace sw {
namespace {

TEST(SdlKeys, KeysTranslateToTheClassicKeysymNumbers) {
    struct Case {
        SDL_Keycode sdl;
        int expected;  // 0: not a game key
    };
    const Case cases[] = {
        {SDLK_a, 97}, {SDLK_z, 122}, {SDLK_0, 48}, {SDLK_SPACE, 32}, {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13},
        {SDLK_UP, 273}, {SDLK_DOWN, 274}, {SDLK_RIGHT, 275}, {SDLK_LEFT, 276}, {SDLK_LSHIFT, 304},
        {SDLK_RSHIFT, 303}, {SDLK_LCTRL, 306}, {SDLK_F1, 282}, {SDLK_F3, 284}, {SDLK_F15, 296}, {SDLK_KP_0, 256},
        {SDLK_KP_9, 265}, {SDLK_KP_ENTER, 271}, {SDLK_PAGEUP, 280}, {SDLK_DELETE, 127}, {SDLK_VOLUMEUP, 0},
    };
    for (const Case& c : cases) {
        const auto key = SdlPlatform::translateKey(c.sdl);
        EXPECT_EQ(key ? static_cast<int>(*key) : 0, c.expected) << SDL_GetKeyName(c.sdl);
    }
}

TEST(SdlKeys, StickValuesHaveADeadZoneAndReachOne) {
    const float dz = Input::kDefaultStickDeadZone;
    EXPECT_EQ(SdlPlatform::stickValue(0, dz), 0.0f);
    EXPECT_EQ(SdlPlatform::stickValue(7999, dz), 0.0f);
    EXPECT_EQ(SdlPlatform::stickValue(-8000, dz), 0.0f);
    EXPECT_NEAR(SdlPlatform::stickValue(32767, dz), 1.0f, 1e-6f);
    EXPECT_NEAR(SdlPlatform::stickValue(-32768, dz), -1.0f, 1e-6f);
    EXPECT_NEAR(SdlPlatform::stickValue(8000 + (32767 - 8000) / 2, dz), 0.5f, 1e-3f);
    // A smaller dead zone lets a light push through; triggers never go negative.
    EXPECT_GT(SdlPlatform::stickValue(5000, 0.1f), 0.0f);
    EXPECT_EQ(SdlPlatform::triggerValue(-5000, 0.1f), 0.0f);
    EXPECT_NEAR(SdlPlatform::triggerValue(32767, 0.1f), 1.0f, 1e-6f);
}

class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::open("input test", 400, 300, false, error);
        ASSERT_TRUE(platform) << error;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void pumpAndLatch() {
        platform->pumpEvents(input);
        input.beginFrame(0.02f);
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }

    std::unique_ptr<SdlPlatform> platform;
    Input input;
};

TEST_F(SdlEvents, KeyPressesAndRepeatsFeedKeyStates) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LSHIFT;
    push(e);
    pumpAndLatch();
    EXPECT_TRUE(input.getKeyDown(KeyCode::LeftShift));
    e.key.repeat = 1;  // auto-repeat is not a new press
    push(e);
    pumpAndLatch();
    EXPECT_TRUE(input.getKey(KeyCode::LeftShift));
    EXPECT_FALSE(input.getKeyDown(KeyCode::LeftShift));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    push(e);
    pumpAndLatch();
    EXPECT_TRUE(input.getKeyUp(KeyCode::LeftShift));
}

TEST_F(SdlEvents, MouseMotionAndWheelFeedTheMouseAxes) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 10;
    e.motion.yrel = -4;  // SDL counts down as positive; "Mouse Y" counts up
    e.motion.x = 100;
    e.motion.y = 100;
    push(e);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    push(w);
    pumpAndLatch();
    EXPECT_NEAR(input.getAxis("Mouse X"), 1.0f, 1e-6f);
    EXPECT_NEAR(input.getAxis("Mouse Y"), 0.4f, 1e-6f);
    EXPECT_NEAR(input.getAxis("Mouse ScrollWheel"), 0.1f, 1e-6f);
}

TEST_F(SdlEvents, TouchesArePointersAndTheirSynthesisedMouseEventsAreDropped) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 1234567;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    push(f);
    SDL_Event g = f;
    g.tfinger.fingerId = 42;
    g.tfinger.x = 0.75f;
    push(g);
    SDL_Event m{};  // what SDL makes of the first touch as a mouse press
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 75;
    push(m);
    pumpAndLatch();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_NE(input.pointers()[0].id, kMousePointerId);
    EXPECT_NE(input.pointers()[0].id, input.pointers()[1].id);
    EXPECT_FALSE(input.getMouseButton(0));
    const Vec2 size = platform->drawableSize();
    EXPECT_NEAR(input.pointers()[0].position.x, size.x * 0.25f, 1e-3f);
    EXPECT_NEAR(input.pointers()[0].position.y, size.y * 0.75f, 1e-3f);  // bottom-left origin

    f.type = SDL_FINGERUP;
    push(f);
    pumpAndLatch();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointers()[0].releasedThisFrame);
    EXPECT_TRUE(input.pointers()[1].down);
}

TEST_F(SdlEvents, ALoneFingerDragMovesTheMouseAxes) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 9;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    push(f);
    pumpAndLatch();
    f.type = SDL_FINGERMOTION;
    f.tfinger.dx = 0.1f;
    f.tfinger.dy = -0.1f;
    push(f);
    pumpAndLatch();
    const Vec2 size = platform->drawableSize();
    EXPECT_NEAR(input.getAxis("Mouse X"), size.x * 0.1f * Input::kMouseAxisPerPixel, 1e-3f);
    EXPECT_NEAR(input.getAxis("Mouse Y"), size.y * 0.1f * Input::kMouseAxisPerPixel, 1e-3f);
}

// Pumps of up to kPumpWaitMs each that a queued SDL device event may need on a loaded machine.
constexpr int kMaxPumps = 200;
constexpr Uint32 kPumpWaitMs = 10;

TEST_F(SdlEvents, AGameControllerStickDrivesTheAxesPastItsDeadZone) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    if (!SDL_IsGameController(index)) GTEST_SKIP() << "this SDL gives virtual joysticks no controller mapping";
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    // The arrival and the stick's events are queued by SDL and may take a few pumps on a loaded
    // machine: pump until the platform has opened the controller, then until the push shows.
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    for (int i = 0; i < kMaxPumps && !SDL_GameControllerFromInstanceID(id); ++i) {
        pumpAndLatch();
        SDL_Delay(kPumpWaitMs);
    }
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "the platform never opened the controller";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 5000);    // inside the dead zone
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    bool pressed = false;
    for (int i = 0; i < kMaxPumps; ++i) {
        pumpAndLatch();
        pressed = pressed || input.getKeyDown(KeyCode::PadA);
        if (pressed && input.getAxisRaw("Vertical") != 0.0f) break;
        SDL_Delay(kPumpWaitMs);
        SDL_JoystickUpdate();
    }
    EXPECT_NEAR(input.getAxisRaw("Vertical"), 1.0f, 1e-6f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(input.getKey(KeyCode::PadLeftStickUp)) << "a stick direction past the dead zone is a held pad key";
    EXPECT_TRUE(input.getKey(KeyCode::JoystickButton0)) << "and the classic button number with the pad key";
    EXPECT_FALSE(input.getKey(KeyCode::PadLeftStickRight));
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    EXPECT_EQ(input.gamepadCount(), 1);
    // A smaller dead zone takes the light sideways push.
    input.setStickDeadZone(0.1f);
    pumpAndLatch();
    EXPECT_TRUE(input.getKey(KeyCode::PadLeftStickRight));
    // Pulled out mid-push: everything it held lets go.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    for (int i = 0; i < kMaxPumps && input.gamepadCount() > 0; ++i) {
        pumpAndLatch();
        SDL_Delay(kPumpWaitMs);
    }
    pumpAndLatch();
    EXPECT_EQ(input.gamepadCount(), 0);
    EXPECT_FALSE(input.getKey(KeyCode::PadA));
    EXPECT_FALSE(input.getKey(KeyCode::PadLeftStickUp));
    EXPECT_EQ(input.getAxisRaw("Vertical"), 0.0f);
}

TEST_F(SdlEvents, CursorLockTurnsOnRelativeMouseMode) {
    input.setCursorLockMode(CursorLockMode::Locked);
    input.setCursorVisible(false);
    // The X server grants the capture once the window is up; the backend asks again every frame.
    // Up to 5 s: on a loaded machine the window can take over a second to be mapped.
    for (int i = 0; i < 500 && SDL_GetRelativeMouseMode() != SDL_TRUE; ++i) {
        platform->pumpEvents(input);
        platform->applyCursor(input);
        SDL_Delay(10);
    }
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    input.setCursorLockMode(CursorLockMode::None);
    input.setCursorVisible(true);
    platform->applyCursor(input);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

}  // namespace
}  // namespace sw
