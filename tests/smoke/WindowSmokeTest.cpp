// Runs under Xvfb (see Suite.cmake): a real window, Mesa's software OpenGL, the real renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <epoxy/gl.h>

#include "engine/backends/DemoScene.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Material.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// Half-open rectangle: x1 and y1 are left out, so {0, 0, 120, 24} covers 120 * 24 = 2880 pixels.
// Nothing clips it, so whoever builds one must keep it inside the picture.
struct Region {
    int x0, y0, x1, y1;  // picture pixels, rows from the top
};

// Mean colour of a region of an RGBA picture with rows from the top.
std::array<double, 3> mean(const std::vector<std::uint8_t>& px, int width, Region r) {
    std::array<double, 3> sum{};
    int n = 0;
    // Alpha is skipped: c stops at 2, while the index still steps four bytes a pixel.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += px[static_cast<std::size_t>((y * width + x) * 4 + c)];
    // An empty region leaves n at 0; dividing by 1 instead then gives black rather than NaN.
    for (double& s : sum) s /= std::max(n, 1);
    return sum;
}

// Sum of the three channel differences, so the scale runs from 0 to 765: (200, 100, 50) against
// (190, 120, 50) is 10 + 20 + 0 = 30. The thresholds in the tests are on this scale.
double colourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Number of distinct colours, as a measure of "not blank".
std::size_t distinctColours(const std::vector<std::uint8_t>& px) {
    // One flag for each 15-bit colour, five bits a channel.
    std::vector<bool> seen(1 << 15);
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        // Dropping the low three bits puts nearly equal shades in one bucket, so faint gradients
        // don't inflate the count. For example (255, 128, 7) becomes 31, 16, 0 and the key 31 *
        // 1024 + 16 * 32 = 32256.
        const unsigned key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
        if (!seen[key]) {
            seen[key] = true;
            ++count;
        }
    }
    return count;
}

// Sets up a window, a world holding the demo scene, and a renderer registered as a world service.
// A test calls frame() to advance and draw, then picture() to read the result and present it. The
// two keep separate sizes: frame() updates size, picture() updates width and height.
class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::open("Sitework smoke test", 960, 540, false, error);
        ASSERT_TRUE(platform) << error;
        log.setEcho(false);
        world = std::make_unique<World>(log);
        addDefaultResources(resources);
        // The lookup needs the library that addDefaultResources has just filled.
        graphics.setSkybox(resources.find<Material>("skyDay"));
        world->addService(resources);
        world->addService(graphics);
        world->addService(ui);
        // OpenGL calls need a current context, so the window is opened before the renderer is
        // made. The renderer keeps to the same ui and graphics objects that the world gets as
        // services.
        renderer = std::make_unique<GlRenderer>(log, &ui, &graphics);
        ASSERT_TRUE(renderer->ok());
        world->addService(*renderer);
        demo = buildDemoScene(world->createScene("demo"), resources);
    }
    void TearDown() override {
        // SetUp returns early if the window can't be opened, and gtest still runs TearDown, so
        // world may be null here. Scenes are unloaded now because the members declared after
        // world, the services among them, are destroyed before it.
        if (world) world->unloadAllScenes();
    }

    // Events are pumped before the size is read, and the UI and renderer get that size before the
    // world runs, so a queued click or resize takes effect in this very frame. A failed ASSERT
    // leaves only this helper, not the calling test.
    void frame() {
        ASSERT_TRUE(platform->pumpEvents(world->input()));
        size = platform->drawableSize();
        ui.setScreenSize(size);
        renderer->setViewport(size);
        world->frame(1.0f / 60.0f);
    }
    // Reads the pixels before the swap, since the back buffer's contents are undefined after it.
    // Also sets width and height, which buttonRegion() depends on, so take a picture before
    // calling that.
    std::vector<std::uint8_t> picture() {
        std::vector<std::uint8_t> px;
        renderer->readPixels(px, width, height);
        platform->swap();
        return px;
    }
    // The button's rectangle in picture pixels (rows from the top), shrunk a little to stay inside.
    Region buttonRegion() {
        Vec2 c[4];
        // Corner 0 is the bottom left and corner 2 the top right, with y counted from the bottom.
        // Subtracting from height flips the rows: at height 540, corners at y 20 and 80 give rows
        // 540 - 80 + 6 = 466 to 540 - 20 - 6 = 514.
        UiSystem::corners(*ui.nodeOf(demo.button->gameObject()), c);
        const int inset = 6;
        return {static_cast<int>(c[0].x) + inset, height - static_cast<int>(c[2].y) + inset,
                static_cast<int>(c[2].x) - inset, height - static_cast<int>(c[0].y) - inset};
    }
    // Takes a pixel counted from the bottom left, as UiSystem::corners gives it. The event is only
    // queued; the next frame() delivers it. The flip uses size, so at least one frame must have
    // run.
    void pushMouseButton(Uint32 type, Vec2 pixel) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Not SDL_TOUCH_MOUSEID: a press with that id counts as the copy of a touch and is
        // dropped.
        e.button.which = 0;
        e.button.x = static_cast<int>(pixel.x);
        e.button.y = static_cast<int>(size.y - pixel.y);  // SDL counts from the top
        SDL_PushEvent(&e);
    }

    // Members are destroyed in reverse order, so the renderer goes before the ui, graphics and log
    // it was given, and the window goes last of all.
    std::unique_ptr<SdlPlatform> platform;
    Log log;
    std::unique_ptr<World> world;
    ResourceLibrary resources;
    GraphicsSettings graphics;
    UiSystem ui;
    std::unique_ptr<GlRenderer> renderer;
    DemoScene demo;
    // Drawable size as of the last frame().
    Vec2 size;
    // Size of the last picture(); zero until one is taken.
    int width = 0, height = 0;
};

TEST_F(WindowSmoke, RendersALitSceneWithTheButtonStandingOut) {
    for (int i = 0; i < 3; ++i) frame();
    const std::vector<std::uint8_t> shot = picture();
    ASSERT_EQ(width, static_cast<int>(size.x));
    EXPECT_GT(distinctColours(shot), 200u) << "the picture is nearly blank";

    // The box is lit: faces turned differently to the sun differ in brightness.
    std::vector<std::array<double, 3>> faces;
    const Camera& camera = *world->findFirst<Camera>();
    // The aspect ratio has to match the drawn one, or the projected points below miss the box.
    const CameraView view = makeCameraView(camera, size.x / size.y);
    const Transform& box = demo.box->transform();
    // Centres of three neighbouring faces, in the local space of a box reaching 0.5 each way from
    // its origin.
    for (Vec3 local : {Vec3{0, 0.5f, 0}, Vec3{0, 0, -0.5f}, Vec3{0.5f, 0, 0}}) {
        const Vec3 p = box.transformPoint(local);
        const Mat4& m = view.viewProjection;
        // The fourth row is worked out by hand because a Vec3 has no room for w, and the
        // perspective divide needs it.
        const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        const Vec3 ndc = m.transformPoint(p) / w;
        // Maps -1..1 to pixels and flips y to count from the top. In a 960x540 window, ndc (0,
        // 0.5) lands at x = 480 and y = 540 - 405 = 135.
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x);
        const int y = height - static_cast<int>((ndc.y * 0.5f + 0.5f) * size.y);
        // A 6x6 patch, so that a single odd pixel can't decide the result.
        faces.push_back(mean(shot, width, {x - 3, y - 3, x + 3, y + 3}));
    }
    // Only the largest of the three pairwise distances has to pass, so two faces may look alike as
    // long as the third differs.
    EXPECT_GT(std::max({colourDistance(faces[0], faces[1]), colourDistance(faces[1], faces[2]),
                        colourDistance(faces[0], faces[2])}), 30.0);
    EXPECT_GT(faces[0][0], faces[0][2] + 40.0);  // machine yellow: red well above blue

    const Region button = buttonRegion();
    const auto withButton = mean(shot, width, button);

    // Hiding the button and sampling the same region shows what lies behind it, which is the
    // background to compare with.
    demo.button->gameObject().setActive(false);
    frame();
    const auto without = mean(picture(), width, button);
    EXPECT_GT(colourDistance(withButton, without), 60.0) << "the button's region looks like the background";
    // The button face is safety orange: red well above blue.
    EXPECT_GT(withButton[0], withButton[2] + 80.0);
    demo.button->gameObject().setActive(true);
    frame();
    // Checked last, so a line logged during setup or any frame above fails the test, and the first
    // one is shown.
    EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
}

TEST_F(WindowSmoke, SyntheticPointerPressAndReleaseReachTheButtonInOrder) {
    std::vector<std::string> calls;
    demo.button->onPress.push_back([&] { calls.push_back("press"); });
    demo.button->onRelease.push_back([&] { calls.push_back("release"); });
    demo.button->onClick.push_back([&] { calls.push_back("click"); });
    // This first frame sets size for pushMouseButton and lets the UI lay out the button before its
    // corners are read.
    frame();
    picture();
    Vec2 c[4];
    UiSystem::corners(*ui.nodeOf(demo.button->gameObject()), c);
    const Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};

    // Press and release go into separate frames, so that each callback can be checked at its own
    // step. The list is never cleared; later checks repeat the earlier calls.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"press"}));
    EXPECT_TRUE(demo.button->pressed());
    pushMouseButton(SDL_MOUSEBUTTONUP, centre);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

    // Pressed, then released away from the button: released, not clicked.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    frame();
    // Near the bottom left corner of the window, since this helper counts y from the bottom; SDL
    // gets 540 - 5 = 535.
    pushMouseButton(SDL_MOUSEBUTTONUP, {5.0f, 5.0f});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click", "press", "release"}));
}

TEST_F(WindowSmoke, AResizedWindowIsDrawnWholeAndTheCanvasFollows) {
    frame();
    picture();
    Vec2 before[4];
    UiSystem::corners(*ui.nodeOf(demo.button->gameObject()), before);
    SDL_SetWindowSize(platform->window(), 480, 270);
    for (int i = 0; i < 200 && platform->drawableSize().x != 480.0f; ++i) {  // the X server answers in its own time
        // SDL_PumpEvents gathers events without removing them, so the resize events are still
        // queued for the platform in the frame() below. The wait lasts about 2 s at most; if the
        // size never arrives, the checks on width and height fail.
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    frame();
    const std::vector<std::uint8_t> shot = picture();
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 270);
    EXPECT_GT(distinctColours(shot), 100u);
    Vec2 after[4];
    UiSystem::corners(*ui.nodeOf(demo.button->gameObject()), after);
    // Both sides go to half, 960x540 to 480x270, so a button 200 pixels wide should now be 100,
    // give or take half a pixel.
    EXPECT_NEAR(after[2].x - after[0].x, (before[2].x - before[0].x) * 0.5f, 0.5f);  // the canvas scale halves
}

// Mean absolute difference per channel between two pictures of the same size.
double pictureDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Alpha counts as a channel here, unlike in mean(). Two empty pictures give 0.
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(std::max<std::size_t>(a.size(), 1));
}

TEST_F(WindowSmoke, EveryPresetSwitchLeavesThe3DViewFillingTheWindow) {
    constexpr int kCount = static_cast<int>(GraphicsSettings::kPresets.size());
    // Each preset drawn by a renderer that has drawn nothing else.
    std::vector<std::vector<std::uint8_t>> reference(kCount);
    for (int level = 0; level < kCount; ++level) {
        // The world refers to the old renderer, so it is taken out before the assignment below
        // destroys it.
        world->removeService(*renderer);
        renderer = std::make_unique<GlRenderer>(log, &ui, &graphics);
        world->addService(*renderer);
        graphics.setQualityLevel(level);
        frame();
        reference[static_cast<std::size_t>(level)] = picture();
        // The 3D view is drawn at the preset's share of the window for this rasteriser.
        EXPECT_EQ(renderer->sceneWidth(), std::lround(static_cast<float>(width) * std::min(graphics.renderScale(), 1.0f)));
    }
    // Covers each ordered pair, a preset followed by itself included, since what one leaves behind
    // may only show under a particular successor.
    for (int from = 0; from < kCount; ++from)
        for (int to = 0; to < kCount; ++to) {
            graphics.setQualityLevel(from);
            frame();
            picture();
            // Magenta wherever the next frame leaves the window undrawn.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Framebuffer 0 is the window itself. The clear comes after picture() has swapped, so
            // it marks the buffer that the next frame draws into.
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            graphics.setQualityLevel(to);
            frame();
            const std::vector<std::uint8_t> shot = picture();
            // If a tenth of the picture were off by 100 in red, green and blue but not alpha, the
            // mean would be 0.1 * 300 / 4 = 7.5, well over the limit.
            EXPECT_LT(pictureDifference(shot, reference[static_cast<std::size_t>(to)]), 3.0)
                << GraphicsSettings::kPresets[static_cast<std::size_t>(from)].name << " then "
                << GraphicsSettings::kPresets[static_cast<std::size_t>(to)].name;
            // The far corner shows the scene, not an empty or stale part of the window.
            const Region corner{width * 7 / 8, 0, width, height / 8};
            // The corner is under 2% of the picture, so a fault there could slip past the
            // whole-picture mean; it gets a check of its own.
            EXPECT_LT(colourDistance(mean(shot, width, corner), mean(reference[static_cast<std::size_t>(to)], width, corner)), 12.0);
        }
}

TEST_F(WindowSmoke, TheOverlayDrawsOverTheTopLeftCorner) {
    frame();
    const auto plain = mean(picture(), width, {0, 0, 120, 24});
    renderer->setOverlayText("16.7 ms  60 fps");
    frame();
    const auto withOverlay = mean(picture(), width, {0, 0, 120, 24});
    EXPECT_GT(colourDistance(plain, withOverlay), 40.0);
}

TEST(SiteworkProgram, WritesAScreenshotOfTheNthFrame) {
    const std::string path = ::testing::TempDir() + "sitework_smoke.png";
    // A picture left by an earlier run would otherwise pass for this one's.
    std::remove(path.c_str());
    const std::string errors = ::testing::TempDir() + "sitework_smoke_err.txt";
    // No sound device (as on CI): the game says so once and carries on silently.
    const std::string command = "ALSOFT_DRIVERS=no-such-driver " + std::string(SITEWORK_BINARY) + " --store " + path +
                                ".db --screenshot " + path + " --frames 4 > /dev/null 2> " + errors;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::FILE* f = std::fopen(errors.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    const std::string line = "audio: no sound device could be opened";
    const auto first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    // If the line was not found at all, first + 1 wraps to 0 and this search also finds nothing,
    // so only the check above fails.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "said more than once";
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, as distinctColours steps four bytes a
    // pixel; channels gets the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << "no PNG at " << path;
    const std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_GT(distinctColours(px), 200u);
}

TEST(SiteworkProgram, WithoutADisplayItSaysSoAndOffersHeadless) {
    const std::string out = ::testing::TempDir() + "sitework_nodisplay.txt";
    // The variables are unset for the child process only. 2>&1 has to follow the redirection to
    // the file, or stderr would not go there.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SITEWORK_BINARY) + " > " + out + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::FILE* f = std::fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[512] = {};
    // One byte less than the buffer, so both phrases must appear within the first 511 bytes of
    // output.
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const std::string text(buffer, n);
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    // The same display-less environment must work once --headless is given.
    const std::string headless = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SITEWORK_BINARY) +
                                 " --headless --frames 3 --store " + ::testing::TempDir() +
                                 "sitework_smoke_headless.db > /dev/null 2>&1";
    EXPECT_EQ(std::system(headless.c_str()), 0);
}

}  // namespace
}  // namespace sw
