// The crane's load-moment limiter: its chart, what it measures on the real crane carrier with a
// hook hanging free from the boom tip, what it shows, and which motions it refuses beyond the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/LoadMomentLimiter.h"

namespace sw::test {
namespace {

TEST(LoadChart, InterpolatesBetweenRadiiAndGivesNothingBeyondTheLast) {
    const LoadChart chart{{3.0f, 10.0f, 20.0f}, {30000.0f, 10000.0f, 4000.0f}, {6000.0f, 2000.0f, 500.0f}};
    struct Case {
        float radius;
        bool outriggers;
        float capacity;
    };
    const Case cases[] = {
        {0.0f, true, 30000.0f}, {3.0f, true, 30000.0f}, {6.5f, true, 20000.0f}, {15.0f, true, 7000.0f},
        {20.0f, true, 4000.0f}, {20.5f, true, 0.0f},    {6.5f, false, 4000.0f}, {25.0f, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(chart.capacityKg(c.radius, c.outriggers), c.capacity, 0.5f) << c.radius << " m " << c.outriggers;
    EXPECT_EQ(chart.problem(), "");
}

// The four charts are, in order, empty, one capacity short of its radii, descending in radius, and
// negative in one capacity.
TEST(LoadChart, BadRowsAreNamedAndCarryNothing) {
    const LoadChart bad[] = {
        {{}, {}, {}},
        {{3.0f, 10.0f}, {1.0f}, {1.0f, 1.0f}},
        {{10.0f, 3.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
        {{3.0f, 10.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}},
    };
    for (const LoadChart& chart : bad) {
        EXPECT_NE(chart.problem(), "");
        // A radius of 5 m lies between the 3 m and 10 m rows of the filled charts, so the zero
        // comes from the chart being rejected and not from running past its end.
        EXPECT_EQ(chart.capacityKg(5.0f, true), 0.0f);
    }
}

// Crane level 0 with the hook released and slewed off the carrier's deck (where it rests at the
// start), hanging free from the boom tip; its mass stands for the block and a slung load together.
struct HangingHook {
    // Declaration order matters: the log comes first because the world and the store are built on
    // it, and members are destroyed in reverse, so the services go before the world that has them
    // registered.
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    ProgressStore store{log};
    UiSystem ui;
    Scene* scene = nullptr;
    CraneController* crane = nullptr;
    LoadMomentLimiter* limiter = nullptr;
    Image* bar = nullptr;

    // Setup failures are reported with EXPECT and an early return, since fatal gtest assertions
    // cannot be used in a constructor. The pointers not yet reached then stay null, which is why
    // the tests assert on limiter before using it.
    HangingHook(bool realistic, float hookKg) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        world.addService(types);
        world.addService(store);
        world.addService(ui);
        // The level number has to be in the store before the scene is loaded, because the lookup
        // below expects the carrier under Level0.
        store.setInt("TruckLevelIDvinc", 0);
        SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
        loader.setResources(&resources);
        loader.setLog(&log);
        LoadError error;
        auto loaded = loader.load(world, "vinc", SITEWORK_CONTENT_DIR "/scenes/vinc.json", error);
        EXPECT_TRUE(loaded) << error.text();
        if (!loaded) return;
        scene = &activateScene(world, std::move(loaded));
        frames(2);
        Object* carrier = scene->find("Level0/Rig/Vehicle/Carrier");
        EXPECT_NE(carrier, nullptr);
        crane = carrier ? carrier->getComponent<CraneController>() : nullptr;
        EXPECT_NE(crane, nullptr);
        if (!crane) return;
        limiter = crane->gameObject().getComponent<LoadMomentLimiter>();
        EXPECT_NE(limiter, nullptr) << "the crane carrier carries a limiter";
        if (!limiter) return;
        limiter->realistic = realistic;
        bar = limiter->bar.get();
        if (Rigidbody* hook = crane->hookCraneScript->gameObject().getComponent<Rigidbody>()) hook->setMass(hookKg);
        crane->OnOffHook();
        // The slew call is repeated before each frame, as a held control would do; 300 frames at
        // 1/60 s make 5 s of slewing.
        for (int i = 0; i < 300; ++i) {  // slew the hook off the carrier's deck, where it rests at the start
            crane->kabinsagcalistir();
            frames(1);
        }
        frames(60);
        frames(120);  // the swing settles and the smoothed load follows
    }
    // Scenes are unloaded here, while the store, the UI system and the type registry still exist;
    // member destruction starts after this body.
    ~HangingHook() { world.unloadAllScenes(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // Sets every outrigger part at its end: beams out and jacks down.
    void setOutriggers() {
        // Pairs pointers to members, a part's reference with the field holding its end position,
        // so one loop can serve the four beams and the four jacks.
        const std::pair<Ref<Transform> CraneController::*, Vec3 CraneController::*> ends[] = {
            {&CraneController::supportFL, &CraneController::forSupportFL}, {&CraneController::supportFR, &CraneController::forSupportFR},
            {&CraneController::supportBL, &CraneController::forSupportBL}, {&CraneController::supportBR, &CraneController::forSupportBR},
            {&CraneController::rackFL, &CraneController::downRackFL},      {&CraneController::rackFR, &CraneController::downRackFR},
            {&CraneController::rackBL, &CraneController::downRackBL},      {&CraneController::rackBR, &CraneController::downRackBR}};
        // Parts are put straight at their ends without playing the motion, and an unset reference
        // is skipped.
        for (const auto& [part, end] : ends)
            if (Transform* t = (crane->*part).get()) t->setLocalPosition(crane->*end);
        // The frames give the limiter time to take up the new support state before a test reads
        // its capacity.
        frames(10);
    }
};

TEST(LoadMomentLimiter, MeasuresTheHangingLoadAndItsRadius) {
    HangingHook rig(true, 800.0f);
    ASSERT_NE(rig.limiter, nullptr);
    // The tolerance is 5 percent, so 760 to 840 kg passes; the load is a smoothed measurement of a
    // swinging body, not the mass read back.
    EXPECT_NEAR(rig.limiter->hookLoadKg(), 800.0f, 40.0f);
    EXPECT_GT(rig.limiter->radiusM(), 2.0f);
    EXPECT_LT(rig.limiter->radiusM(), 15.0f);
    EXPECT_GT(rig.limiter->capacityKg(), 0.0f);
}

TEST(LoadMomentLimiter, BeyondTheChartShowsRedAndRefusesTheMotionsThatRaiseTheMoment) {
    HangingHook rig(true, 30000.0f);
    ASSERT_NE(rig.limiter, nullptr);
    EXPECT_GT(rig.limiter->utilisation(), 1.0f);
    ASSERT_NE(rig.bar, nullptr);
    EXPECT_GT(rig.bar->color.r, 0.8f);
    EXPECT_LT(rig.bar->color.g, 0.4f);
    // The bar stops at full although utilisation is above 1.
    EXPECT_FLOAT_EQ(rig.bar->fillAmount, 1.0f);
    ASSERT_NE(rig.limiter->readout.get(), nullptr);
    EXPECT_NE(rig.limiter->readout->text.find(" t of "), std::string::npos) << rig.limiter->readout->text;

    // No frame is run between reading a value and comparing it, so a refused motion must leave it
    // exactly unchanged. Lowering the boom and telescoping out are refused because they carry the
    // load further out.
    CraneController& c = *rig.crane;
    const Quat elevation = c.arrow0->localRotation();
    c.Arron0DOWN();
    EXPECT_EQ(c.arrow0->localRotation(), elevation) << "boom down is refused";
    const float rope = c.limitHook;
    c.halatsistemkaldir();
    EXPECT_EQ(c.limitHook, rope) << "winch up is refused";
    const Vec3 section = c.arrowFor[3]->localPosition();
    c.kolsistemuzat();
    EXPECT_EQ(c.arrowFor[3]->localPosition(), section) << "telescope out is refused";
    c.halatsistemindir();
    EXPECT_GT(c.limitHook, rope) << "paying the rope out sets the load down, so it goes on";
}

TEST(LoadMomentLimiter, OutriggersFullyOutAndDownCarryMoreThanTheTyres) {
    HangingHook rig(true, 800.0f);
    ASSERT_NE(rig.limiter, nullptr);
    // Both capacities come from the same rig with the same hook, so the gain is down to the
    // outriggers and not to another setup.
    const float onTyres = rig.limiter->capacityKg();
    rig.setOutriggers();
    EXPECT_GT(rig.limiter->capacityKg(), 2.0f * onTyres);
    EXPECT_LT(rig.limiter->utilisation(), 1.0f);
}

// The load is the same 30000 kg that gets boom down refused when realistic is true, so the flag
// alone makes the difference. The refusal is checked on the limiter directly and then through the
// crane, whose boom must really move.
TEST(LoadMomentLimiter, OffItMeasuresShowsAndRefusesNothing) {
    HangingHook rig(false, 30000.0f);
    ASSERT_NE(rig.limiter, nullptr);
    EXPECT_EQ(rig.limiter->utilisation(), 0.0f);
    EXPECT_FALSE(rig.limiter->refuses(CraneMotion::BoomDown));
    const Quat elevation = rig.crane->arrow0->localRotation();
    rig.crane->Arron0DOWN();
    EXPECT_NE(rig.crane->arrow0->localRotation(), elevation);
}

}  // namespace
}  // namespace sw::test
