/*
 * Drives the menu's components in a small in-memory world and checks what they leave behind in the
 * store, settings, log, links and object states. MenuRig registers the services the components
 * look up, and a recording opener takes the place of the platform's. A test usually adds a
 * component to a fresh object, calls a button method directly or runs frames so that start-up and
 * timed work happens, then reads the result. Frame counts and the order in which components are
 * added matter, above all for the tests of the info objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LinkOpener.h"
#include "game/levels/MainMenu.h"
#include "game/levels/MenuFeedback.h"
#include "game/levels/delete.h"
#include "game/levels/giris.h"
#include "game/levels/kapatyeni.h"
#include "game/levels/kontrol.h"
#include "game/levels/sistem.h"
#include "game/shared/ProgressKeys.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// Keeps the links it is handed instead of launching anything.
class RecordingLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    // Holds the links that passed the checks in open(), in order; a refused link never gets here.
    std::vector<std::string> opened;

    // The platform's opener gave up on a link it had taken (no browser took it).
    void failLater() { noteFailedOpen(); }

protected:
    // Returning true reports a successful start, so a failure can only come afterwards, through
    // failLater().
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The fixture f has to stay the first member: store and links are built from its log, and members
// are destroyed in reverse order, so the log outlives both.
struct MenuRig {
    WorldFixture f;
    ProgressStore store{f.log};
    Settings settings;
    GraphicsSettings graphics;
    RecordingLinkOpener links{f.log};
    MenuRig() {
        f.world.addService(store);
        f.world.addService(settings);
        f.world.addService(graphics);
        f.world.addService(links);
        settings.merge({{"game", {{"packageId", "com.sitework.simulator"}, {"marketUrlPrefix", "market://details?id="}}}});
    }
};

TEST(giris, RateOpensOnlyTheStorePageOfTheConfiguredPackage) {
    MenuRig rig;
    giris& g = rig.f.scene.createObject("Menu").addComponent<giris>();
    g.rate();
    EXPECT_EQ(rig.links.opened, (std::vector<std::string>{"market://details?id=com.sitework.simulator"}));

    struct Case {
        const char* prefix;
        std::string packageId;
    };
    // The first eight cases keep the good prefix and spoil the id: forbidden characters, an empty
    // id, a leading dash, a line break or 256 characters. The last two keep a good id and change
    // the prefix.
    const Case refused[] = {
        {"market://details?id=", "com.x; rm -rf ~"}, {"market://details?id=", "com x"},
        {"market://details?id=", ""},               {"market://details?id=", "com.x&id=other"},
        {"market://details?id=", "$(reboot)"},      {"market://details?id=", "-h"},
        {"market://details?id=", "com.x\nmore"},    {"market://details?id=", std::string(256, 'a')},
        {"https://example.com/?id=", "com.sitework.simulator"}, {"", "com.sitework.simulator"},
    };
    for (const Case& c : refused) {
        // Taking the log's lines out here keeps the message of an earlier case from satisfying
        // this case's check.
        rig.settings.merge({{"game", {{"packageId", c.packageId}, {"marketUrlPrefix", c.prefix}}}});
        (void)rig.f.log.take();
        g.rate();
        // The count stays at 1, the link accepted before the loop.
        EXPECT_EQ(rig.links.opened.size(), 1u) << c.prefix << c.packageId;
        EXPECT_TRUE(rig.f.log.contains("the store page is not opened")) << c.packageId;
    }
    // The length limit lies between the two tested values: 256 characters were refused above, 255
    // pass and bring the count to 2.
    rig.settings.merge({{"game", {{"packageId", std::string(255, 'a')}, {"marketUrlPrefix", "market://details?id="}}}});
    g.rate();
    EXPECT_EQ(rig.links.opened.size(), 2u) << "255 characters is still an identifier";
}

// Rate answers on the status line: first that the page opens, then, when the opener reports later
// that it could not, that the page cannot be opened here; a refused link says so at once.
TEST(MenuFeedback, RateSaysWhetherTheStorePageOpens) {
    MenuRig rig;
    Object& menu = rig.f.scene.createObject("Menu");
    giris& g = menu.addComponent<giris>();
    MenuFeedback& feedback = menu.addComponent<MenuFeedback>();
    feedback.Status = rig.f.scene.createObject("Status").addComponent<Text>();
    rig.f.frames(1);
    feedback.rated();
    g.rate();
    rig.f.frames(1);
    EXPECT_EQ(feedback.Status->text, "Opening the game's store page...");
    // launch() has already returned true for this link, so the failure arrives after the opening
    // message was shown and has to replace it.
    rig.links.failLater();
    rig.f.frames(1);
    EXPECT_EQ(feedback.Status->text, "No browser or app store here: the store page cannot be opened");

    rig.settings.merge({{"game", {{"packageId", "not valid"}}}});
    feedback.rated();
    g.rate();
    rig.f.frames(1);
    EXPECT_EQ(feedback.Status->text, "No browser or app store here: the store page cannot be opened");
}

TEST(giris, TheLinkOpenerRefusesEveryOtherLink) {
    Log log;
    log.setEcho(false);
    RecordingLinkOpener links(log);
    // The links miss the expected form in different ways: another scheme, an empty id, a space in
    // the id, another market path. The last one contains the whole prefix, but not at its start.
    for (const char* url : {"https://example.com", "market://details?id=", "market://details?id=a b", "file:///etc/passwd",
                            "market://search?q=x", "xmarket://details?id=a"})
        EXPECT_FALSE(links.open(url)) << url;
    // launch() records whatever reaches it, so an empty list shows that the refusal happens before
    // launching.
    EXPECT_TRUE(links.opened.empty());
    EXPECT_TRUE(log.contains("refused to open a link that is not this game's store page"));
    EXPECT_TRUE(links.open("market://details?id=com.a_b.c9"));
}

TEST(giris, NoadsStoresTheFlagAndTheNextMenuHidesTheAdverts) {
    MenuRig rig;
    giris& g = rig.f.scene.createObject("Menu").addComponent<giris>();
    g.noads();
    EXPECT_EQ(rig.store.getInt("ads"), 1);

    struct Case {
        int stored;
        bool shown;
        const char* line;
    };
    // Only a stored 1 hides the adverts; 0 and 2 both leave them shown.
    const Case cases[] = {{1, false, "reklamlar kaldırıldı"}, {2, true, "reklamlar devamediyor"},
                          {0, true, "reklamlar devamediyor"}};
    for (const Case& c : cases) {
        MenuRig menu;  // the menu scene loaded again
        menu.store.setInt("ads", c.stored);
        Object& adverts = menu.f.scene.createObject("Adverts");
        // The object starts in the opposite of the expected state, so kontrol has to change it.
        // For a stored 1 it starts active and must end up inactive.
        adverts.setActive(!c.shown);
        menu.f.scene.createObject("Settings").addComponent<kontrol>().reklamlar = &adverts;
        menu.f.frames(1);
        EXPECT_EQ(adverts.activeSelf(), c.shown) << c.stored;
        EXPECT_TRUE(menu.f.log.contains(c.line)) << c.stored;
    }
}

TEST(giris, UnlocklevelsSetsTheDozerCountToThirtyWhateverItHeld) {
    // Starting from 40 shows that the count is overwritten, not merely raised: it drops to 30.
    for (int before : {0, 12, 40}) {
        MenuRig rig;
        rig.store.setInt("TruckLevelNum", before);
        rig.f.scene.createObject("Menu").addComponent<giris>().unlocklevels();
        EXPECT_EQ(rig.store.getInt("TruckLevelNum"), 30) << before;
    }
}

TEST(giris, QuitButtonsEndTheProgram) {
    MenuRig rig;
    rig.f.scene.createObject("Menu").addComponent<giris>().cik();
    EXPECT_TRUE(rig.f.world.quitRequested());
    // A second world is needed because the first already has its quit request set by cik().
    MenuRig other;
    other.f.scene.createObject("Menu").addComponent<MainMenu>().Exit();
    EXPECT_TRUE(other.f.world.quitRequested());
}

TEST(kontrol, SkyAndQualityButtonsSetTheGraphicsSettings) {
    MenuRig rig;
    Material one("sky1", MaterialShader::Sky), two("sky2", MaterialShader::Sky), three("sky3", MaterialShader::Sky);
    kontrol& k = rig.f.scene.createObject("Settings").addComponent<kontrol>();
    k.bir = &one;
    k.iki = &two;
    k.uc = &three;
    // Each button expects a different sky from the one before it, so a press that did nothing
    // would fail.
    const std::pair<void (kontrol::*)(), Material*> skies[] = {
        {&kontrol::skydegis2, &two}, {&kontrol::skydegis3, &three}, {&kontrol::skydegis, &one}};
    for (const auto& [button, sky] : skies) {
        (k.*button)();
        EXPECT_EQ(rig.graphics.skybox(), sky);
    }
    const std::pair<void (kontrol::*)(), int> levels[] = {{&kontrol::lows, 0}, {&kontrol::orta, 1}, {&kontrol::yuksek, 2}};
    for (const auto& [button, level] : levels) {
        (k.*button)();
        EXPECT_EQ(rig.graphics.qualityLevel(), level);
    }
    EXPECT_FALSE(rig.store.hasKey("Quality")) << "neither choice is stored";
}

// Sets up three active objects and one inactive one, all tagged "bilgi". The kapatyeni is left to
// the test, because the moment it is added matters in the sistem test.
struct InfoRig {
    MenuRig menu;
    std::vector<Object*> info;
    kapatyeni* k = nullptr;
    InfoRig() {
        for (int i = 0; i < 3; ++i) {
            Object& o = menu.f.scene.createObject("Info" + std::to_string(i));
            o.setTag("bilgi");
            info.push_back(&o);
        }
        Object& hidden = menu.f.scene.createObject("InfoHidden");
        hidden.setTag("bilgi");
        hidden.setActive(false);
        // The inactive object is counted too: if ac() wrongly woke it, shown() would give 4
        // instead of 3.
        info.push_back(&hidden);
    }
    [[nodiscard]] int shown() const {
        int n = 0;
        for (Object* o : info) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(kapatyeni, GathersTheActiveInfoObjectsAndHidesOrShowsThem) {
    InfoRig rig;
    rig.k = &rig.menu.f.scene.createObject("Info").addComponent<kapatyeni>();
    rig.menu.f.frames(1);
    EXPECT_EQ(rig.k->W1P.size(), 3u) << "only active objects are found";
    rig.k->kapat();
    EXPECT_EQ(rig.shown(), 0);
    rig.k->ac();
    EXPECT_EQ(rig.shown(), 3);
    // 360 frames are 6 s, past the second gathering at 5 s. The size staying 3 rather than
    // becoming 6 shows that the list is replaced, not extended.
    rig.menu.f.frames(6 * 60);
    EXPECT_EQ(rig.k->W1P.size(), 3u) << "gathered again at 5 s, all still shown";
}

TEST(kapatyeni, KapatBeforeTheSecondGatheringLeavesNothingToShow) {
    InfoRig rig;
    rig.k = &rig.menu.f.scene.createObject("Info").addComponent<kapatyeni>();
    rig.menu.f.frames(2 * 60);
    rig.k->kapat();
    EXPECT_EQ(rig.shown(), 0);
    rig.menu.f.frames(2 * 60);
    EXPECT_EQ(rig.k->W1P.size(), 3u) << "4 s: not gathered again yet";
    // With the 240 frames before, this makes 302, just past the 300 frames that are 5 s.
    rig.menu.f.frames(62);
    EXPECT_TRUE(rig.k->W1P.empty()) << "gathered again at 5 s: the hidden objects are not found";
    // ac() works from the gathered list, which is now empty, so the objects hidden by kapat() stay
    // hidden.
    rig.k->ac();
    EXPECT_EQ(rig.shown(), 0);
}

// Both components sit on one object, and the order of adding them decides which starts first. If
// sistem runs first, the list is still empty and hiding it changes nothing, so 3 objects stay
// shown.
TEST(sistem, HidesTheInfoObjectsOnlyWhenItsKapatyeniGatheredFirst) {
    for (bool kapatyeniFirst : {true, false}) {
        InfoRig rig;
        Object& holder = rig.menu.f.scene.createObject("System");
        sistem* s = nullptr;
        if (!kapatyeniFirst) s = &holder.addComponent<sistem>();
        rig.k = &holder.addComponent<kapatyeni>();
        if (kapatyeniFirst) s = &holder.addComponent<sistem>();
        // The reference has to be set before the first frame, in which sistem uses it.
        s->get = rig.k;
        rig.menu.f.frames(1);
        EXPECT_EQ(rig.shown(), kapatyeniFirst ? 0 : 3) << kapatyeniFirst;
    }
}

TEST(delete_, ClearsTheWholeStoreWhenItStarts) {
    MenuRig rig;
    rig.store.setInt("TruckLevelNumvinc", 4);
    // A float under another kind of key is stored beside the integers, so clearing just the level
    // counts would not pass.
    rig.store.setFloat(minutesKey(2), 3.0f);
    rig.store.setInt("ads", 1);
    Object& o = rig.f.scene.createObject("Reset");
    o.addComponent<delete_>();
    // The C++ class carries an underscore because delete is a keyword; its type name for lookups
    // is plain "delete".
    EXPECT_EQ(o.getComponentByTypeName("delete"), o.getComponent<delete_>());
    rig.f.frames(1);
    EXPECT_TRUE(rig.store.entries().empty());
    // A missing key reads as 0, so a cleared store looks like fresh progress.
    EXPECT_EQ(rig.store.getInt("TruckLevelNumvinc"), 0);
}

TEST(MainMenu, LoadLevelShowsTheOverlayAndReplacesTheScene) {
    TempFolder folder;
    writeBytes(folder / "garage.json", R"({"objects": [{"name": "Garage"}]})");
    MenuRig rig;
    // An empty registry is enough, since the Garage scene holds one object without components.
    TypeRegistry types;
    SceneLoader loader(types);
    SceneList list;
    list.add("Garage", folder / "garage.json");
    SceneManager scenes(rig.f.world, loader, std::move(list));
    // The manager has to be registered as a service before LoadLevel() is called, as the menu is
    // given no direct reference to it.
    rig.f.world.addService(scenes);
    Object& overlay = rig.f.scene.createObject("Loading");
    overlay.setActive(false);
    MainMenu& menu = rig.f.scene.createObject("Menu").addComponent<MainMenu>();
    menu.Loading = &overlay;
    rig.f.frames(1);
    menu.LoadLevel("Garage");
    // The overlay must be visible as soon as LoadLevel() returns; the new scene is expected after
    // one more frame.
    EXPECT_TRUE(overlay.activeSelf());
    rig.f.frames(1);
    EXPECT_EQ(scenes.activeSceneName(), "Garage");
}

}  // namespace
}  // namespace sw::test
