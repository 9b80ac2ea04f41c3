// The crane scene's HUD as a player meets it: the real scene file with its prefabs, the UI laid out
// at several window sizes. Which controls show in each state (driving, crane mode, hook released,
// finish menu, pause menu), that no shown widget overlaps another, and that the crane panel's
// markers sit on their tracks wherever the carrier stands or faces.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiDump.h"
#include "game/controls/ControlsScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/controls/KeyController.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/crane/Props.h"
#include "game/levels/ParkingManager.h"
#include "game/shared/PauseMenu.h"
#include "tests/support/AllocationCounter.h"

namespace sw::test {
namespace {

struct CraneScene {
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    ProgressStore store{log};
    UiSystem ui;
    Scene* scene = nullptr;

    explicit CraneScene(Vec2 window, int level = 0) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        world.addService(types);
        world.addService(store);
        world.addService(ui);
        ui.setScreenSize(window);
        store.setInt("TruckLevelIDvinc", level);
        SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
        loader.setResources(&resources);
        loader.setLog(&log);
        LoadError error;
        auto loaded = loader.load(world, "vinc", SITEWORK_CONTENT_DIR "/scenes/vinc.json", error);
        EXPECT_TRUE(loaded) << error.text();
        if (loaded) scene = &activateScene(world, std::move(loaded));
        frames(2);
    }
    ~CraneScene() { world.unloadAllScenes(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    template <class T>
    T& get(const std::string& path) {
        Object* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
    void call(const std::string& path, const char* type, const char* method) {
        Object* o = scene->find(path);
        ASSERT_NE(o, nullptr) << path;
        Component* c = nullptr;
        for (const auto& comp : o->components())
            if (comp->typeName() == std::string_view(type)) c = comp.get();
        ASSERT_NE(c, nullptr) << path << ":" << type;
        Value result;
        std::string error;
        ASSERT_TRUE(callMethod(types, *c, method, {}, result, error)) << error;
    }
    // The paths of the shown widgets that take input.
    std::set<std::string> controls() const {
        std::set<std::string> out;
        for (const UiWidgetInfo& w : visibleWidgets(ui))
            if (w.input) out.insert(w.path.substr(w.path.rfind('/') + 1));
        return out;
    }
    void expectNoOverlap(const char* state) const {
        const auto widgets = visibleWidgets(ui);
        for (const auto& [a, b] : overlappingControls(widgets)) ADD_FAILURE() << state << ": " << a << " overlaps " << b;
        for (const UiWidgetInfo& w : widgets)
            if (w.input) {
                EXPECT_GE(w.rect.x, -0.5f) << state << ": " << w.path << " off screen";
                EXPECT_GE(w.rect.y, -0.5f) << state << ": " << w.path << " off screen";
                EXPECT_LE(w.rect.x + w.rect.width, ui.screenSize().x + 0.5f) << state << ": " << w.path << " off screen";
                EXPECT_LE(w.rect.y + w.rect.height, ui.screenSize().y + 0.5f) << state << ": " << w.path << " off screen";
            }
    }
};

const Vec2 kWindows[] = {{1280, 720}, {1024, 768}, {2340, 1080}};  // 16:9, 4:3, a phone's 19.5:9

// Driving, crane mode, hook released, finish menu and pause menu: the controls of each state only,
// none overlapping another shown widget, all on screen, at 16:9, 4:3 and 19.5:9.
TEST(CraneHud, EachStateShowsItsControlsWithoutOverlaps) {
    for (const Vec2 window : kWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        CraneScene s(window);
        auto shown = s.controls();
        EXPECT_TRUE(shown.count("StartCraneButton"));
        EXPECT_TRUE(shown.count("Gas") && shown.count("Left") && shown.count("Horn"));
        EXPECT_FALSE(shown.count("BoomUp")) << "no crane pad while driving";
        EXPECT_FALSE(shown.count("StartTruckButton") || shown.count("Trailer2Button")) << "no truck in this level";
        EXPECT_FALSE(shown.count("Hook") || shown.count("Sling") || shown.count("CraneOnButton"));
        s.expectNoOverlap("engine off");

        s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "StartCrane");
        s.frames(40);
        shown = s.controls();
        EXPECT_TRUE(shown.count("CraneOnButton")) << "crane mode can be chosen once the engine runs";
        s.expectNoOverlap("driving");

        s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "vincaktif");
        s.frames(2);
        shown = s.controls();
        EXPECT_TRUE(shown.count("BoomUp") && shown.count("SlewLeft") && shown.count("BeamsOut") && shown.count("Hook"));
        EXPECT_TRUE(shown.count("CraneOffButton"));
        EXPECT_FALSE(shown.count("Gas") || shown.count("Left") || shown.count("CraneOnButton"));
        EXPECT_FALSE(shown.count("HookDown") || shown.count("Sling")) << "the winch and sling wait for the hook";
        s.expectNoOverlap("crane mode");

        s.get<CraneController>("Level0/Rig/Vehicle/Carrier").hokac();
        s.get<CraneController>("Level0/Rig/Vehicle/Carrier").onHook_Bool = false;
        s.frames(2);
        shown = s.controls();
        EXPECT_TRUE(shown.count("HookDown") && shown.count("HookUp"));
        EXPECT_FALSE(shown.count("Sling")) << "no crate in reach";
        EXPECT_FALSE(shown.count("CraneOffButton")) << "drive mode waits for the hook to be stowed";
        s.get<Props>("Level0/Crate").cargoCapture_Bool = false;  // slung: the sling button can let it go
        s.frames(1);
        EXPECT_TRUE(s.controls().count("Sling"));
        s.expectNoOverlap("hook released");

        s.get<PauseMenu>("Level0/Pause").Pause();
        s.frames(2);
        shown = s.controls();
        EXPECT_EQ(shown, (std::set<std::string>{"Resume", "Retry", "ControlsHelp", "Controls", "Menu"}));
        s.expectNoOverlap("paused");
        s.get<ControlsScreen>("Level0/Pause/ControlsScreen").Open();
        s.frames(1);
        shown = s.controls();
        EXPECT_TRUE(shown.count("Key") && shown.count("Pad") && shown.count("Close")) << "the controls screen";
        EXPECT_FALSE(shown.count("Resume")) << "in the pause menu's place";
        // The screen covers the whole HUD; its own widgets must not overlap.
        for (const auto& [a, b] : overlappingControls(visibleWidgets(s.ui)))
            if (a.find("ControlsScreen") != std::string::npos && b.find("ControlsScreen") != std::string::npos)
                ADD_FAILURE() << "controls screen: " << a << " overlaps " << b;
        s.get<ControlsScreen>("Level0/Pause/ControlsScreen").Close();
        s.frames(1);
        EXPECT_TRUE(s.controls().count("Resume"));
        s.get<PauseMenu>("Level0/Pause").ControlsHelp();
        s.frames(1);
        EXPECT_EQ(s.controls(), (std::set<std::string>{"Back"}));
        s.expectNoOverlap("controls help");
        s.get<PauseMenu>("Level0/Pause").ControlsHelp();
        s.get<PauseMenu>("Level0/Pause").Resume();
        s.frames(2);
        EXPECT_TRUE(s.controls().count("BoomUp"));

        s.get<ParkingManager>("Level0/Manager").finishx();
        s.frames(2);
        shown = s.controls();
        EXPECT_TRUE(shown.count("Continue") && shown.count("Retry"));
        EXPECT_FALSE(shown.count("BoomUp") || shown.count("PauseButton") || shown.count("StartCraneButton"))
            << "the finish menu hides the controls";
        s.expectNoOverlap("finish menu");
        s.get<PauseMenu>("Level0/Pause").Pause();
        s.frames(1);
        EXPECT_FALSE(s.get<PauseMenu>("Level0/Pause").panel->activeSelf()) << "no pause over the finish menu";
    }
}

// The finish and failure menus draw above every other canvas of the level.
TEST(CraneHud, MenusDrawOnTop) {
    CraneScene s({1280, 720});
    const int menus = s.get<Canvas>("Level0/Menus").sortingOrder;
    for (const char* path : {"Level0/Rig/Controls", "Level0/Rig/Vehicle/Hud", "Level0/Rig/Vehicle/Carrier/CranePanel",
                             "Level0/Hints", "Hud"})
        EXPECT_LT(s.get<Canvas>(path).sortingOrder, menus) << path;
    EXPECT_GT(s.get<Canvas>("Level0/Pause").sortingOrder, menus);
}

// Wherever the carrier stands or faces, the panel sits top left, and each marker is where the panel
// puts it: (arrowPos1, 39.8) and (270.78, arrowPos2) in the panel's own units, on its track.
TEST(CraneHud, PanelMarkersFollowThePanelWhereverTheCarrierStands) {
    for (const Vec2 window : kWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        CraneScene s(window);
        s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "StartCrane");
        s.frames(2);
        InfoPanelCrane& panel = s.get<InfoPanelCrane>("Level0/Rig/Vehicle/Carrier/CranePanel");
        Object& vehicle = *s.scene->find("Level0/Rig/Vehicle");
        const float scale = std::min(window.x / 1280.0f, window.y / 720.0f);
        for (const auto& [position, yaw] : {std::pair{Vec3{0, 0, 0}, 0.0f}, std::pair{Vec3{25, 0.5f, -40}, 120.0f},
                                            std::pair{Vec3{-60, 0.5f, 15}, -75.0f}}) {
            vehicle.transform().setPositionAndRotation(position, Quat::euler(0.0f, yaw, 0.0f));
            panel.arrowPos1 = 150.0f;
            panel.arrowPos2 = 50.0f;
            panel.rotZ = 30.0f;
            panel.IndicatorCranePos1();
            panel.IndicatorCranePos2();
            panel.IndicatorCraneRot();
            s.frames(1);
            const UiNode* background = s.ui.nodeOf(*s.scene->find("Level0/Rig/Vehicle/Carrier/CranePanel/Background"));
            ASSERT_NE(background, nullptr);
            Vec2 c[4];
            UiSystem::corners(*background, c);
            EXPECT_NEAR(c[3].x, 8.0f * scale, 1.0f) << "left edge";
            EXPECT_NEAR(c[3].y, window.y - 8.0f * scale, 1.0f) << "top edge";
            const auto centre = [&](const char* name) {
                return *s.ui.centreOf(*s.scene->find(std::string("Level0/Rig/Vehicle/Carrier/CranePanel/") + name));
            };
            const Vec2 origin{c[0].x, c[0].y};
            const Vec2 tele = centre("TelescopeMarker");
            EXPECT_NEAR(tele.x, origin.x + 150.0f * scale, 0.5f);
            EXPECT_NEAR(tele.y, origin.y + 39.8f * scale, 0.5f);
            const Vec2 elev = centre("ElevationMarker");
            EXPECT_NEAR(elev.x, origin.x + 270.78f * scale, 0.5f);
            EXPECT_NEAR(elev.y, origin.y + 50.0f * scale, 0.5f);
            const Vec2 track = centre("TelescopeTrack");
            EXPECT_NEAR(track.y, tele.y, 0.5f) << "on its track";
            const Quat icon = s.scene->find("Level0/Rig/Vehicle/Carrier/CranePanel/SlewIcon")->transform().rotation();
            EXPECT_NEAR(icon.z, std::sin(15.0f * 3.14159265f / 180.0f), 1e-4f) << "turned about the screen normal only";
        }
    }
}

// The panel's telescope and elevation figures are the boom's own metres and degrees: the same game
// time of Tele out and Boom up reads the same at 60 and at 20 frames a second (the panel's counts,
// one per frame, differ threefold), and fully in and down reads 0.
TEST(CraneHud, TelescopeAndElevationShowTheBoomsMetresAndDegrees) {
    struct Reading {
        std::string tele, elevation, teleCount;
    };
    const auto play = [](float dt) {
        CraneScene s({1280, 720});
        s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "StartCrane");
        s.frames(40);
        const std::string panel = "Level0/Rig/Vehicle/Carrier/CranePanel/";
        EXPECT_EQ(s.get<Text>(panel + "TelescopeMetres").text, "0.0 m");
        EXPECT_EQ(s.get<Text>(panel + "ElevationDegrees").text, "0\u00B0");
        CraneController& crane = s.get<CraneController>("Level0/Rig/Vehicle/Carrier");
        crane.kolkisaltac();  // Tele out
        crane.koluindir();    // Boom up
        for (float t = 0.0f; t < 6.0f - dt / 2; t += dt) s.world.frame(dt);
        crane.kolkisaltdur();
        crane.kolindirdur();
        s.world.frame(dt);
        return Reading{s.get<Text>(panel + "TelescopeMetres").text, s.get<Text>(panel + "ElevationDegrees").text,
                       s.get<Text>(panel + "TelescopeText").text};
    };
    const Reading fast = play(1.0f / 60.0f), slow = play(1.0f / 20.0f);
    EXPECT_EQ(fast.tele, "4.0 m") << "four sections at 0.165 m/s for 6 s";
    EXPECT_NEAR(std::stoi(fast.elevation), 15.6, 1.0) << "2.6 degrees a second for 6 s, as the carrier stands";
    EXPECT_EQ(fast.elevation.substr(fast.elevation.size() - 2), "\u00B0");
    EXPECT_EQ(slow.tele, fast.tele);
    EXPECT_EQ(slow.elevation, fast.elevation);
    EXPECT_NE(slow.teleCount, fast.teleCount) << "the counts go by frames, the figures by the boom";

    CraneScene s({1280, 720});
    EXPECT_FALSE(s.get<Text>("Level0/Rig/Vehicle/Carrier/CranePanel/TelescopeMetres").enabled())
        << "hidden with the read-outs until the engine starts";
}

// The light key flips the light switch with no engine running (the lamps stay dark until an engine
// runs): the Lights button shows the switch, the lamp icon shows the lamps.
TEST(CraneHud, LightsButtonShowsTheSwitchAndTheIconTheLamps) {
    CraneScene s({1280, 720});
    const KeyCode z = s.get<KeyController>("Level0/Rig/Vehicle/Carrier/KeyMap").headlinghts;
    const auto tap = [&] {
        s.world.input().keyEvent(z, true);
        s.frames(1);
        s.world.input().keyEvent(z, false);
        s.frames(1);
    };
    const auto lightsText = [&] {
        for (const UiWidgetInfo& w : visibleWidgets(s.ui))
            if (w.path == "Level0/Rig/Controls/TopBar/Lights") return w.text;
        return std::string("<not shown>");
    };
    const Image& icon = s.get<Image>("Level0/Rig/Vehicle/Hud/HeadlightIcon");
    EXPECT_EQ(lightsText(), "Lights off  Z");
    tap();
    EXPECT_EQ(lightsText(), "Lights on  Z") << "switched on with no engine running";
    EXPECT_LT(icon.color.a, 0.5f) << "the lamps stay dark";
    s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "StartCrane");
    s.frames(40);
    tap();
    EXPECT_EQ(lightsText(), "Lights off  Z") << "the first press after the start switches them off";
    tap();
    EXPECT_EQ(lightsText(), "Lights on  Z");
    EXPECT_GT(icon.color.a, 0.9f) << "lit with the engine running";
}

// The HUD's state tests and the guide read fields through reflection every frame without touching
// the heap: steady crane-mode frames with the HUD laid out allocate nothing in the HUD helpers.
TEST(CraneHud, SteadyFramesOfTheHudHelpersAllocateNothing) {
    CraneScene s({1280, 720});
    s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "StartCrane");
    s.frames(40);
    s.call("Level0/Rig/Vehicle/Power", "ONOFFTruckCrane", "vincaktif");
    s.frames(5);
    std::vector<Component*> helpers;
    for (const char* path : {"Level0/Rig/Controls", "Level0/Rig/Controls/TopBar", "Level0/Rig/Vehicle/Hud", "Level0/Hints"})
        for (const auto& c : s.scene->find(path)->components())
            if (c->typeName() == std::string_view("ShowWhen") || c->typeName() == std::string_view("StepGuide"))
                helpers.push_back(c.get());
    ASSERT_GE(helpers.size(), 8u);
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        for (Component* c : helpers) c->Update();
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// Out of the cab: the walking controls and the level's own buttons only, none overlapping, all on
// screen; back in, the driving controls return.
TEST(CraneHud, OnFootShowsTheWalkingControlsOnly) {
    for (const Vec2 window : kWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        CraneScene s(window);
        EXPECT_TRUE(s.controls().count("GetOut")) << "standing still: one can get out";
        s.call("OnFoot", "OnFootSwitch", "getOut");
        s.frames(2);
        const auto shown = s.controls();
        EXPECT_TRUE(shown.count("Run") && shown.count("Jump") && shown.count("GetIn"));
        EXPECT_FALSE(shown.count("Gas") || shown.count("Left") || shown.count("StartCraneButton") || shown.count("GetOut"));
        s.expectNoOverlap("on foot");
        s.call("OnFoot", "OnFootSwitch", "getIn");
        s.frames(2);
        EXPECT_TRUE(s.controls().count("Gas") && s.controls().count("StartCraneButton"));
        EXPECT_FALSE(s.controls().count("Run"));
    }
}

}  // namespace
}  // namespace sw::test
