/*
 * Checks when components receive their lifecycle calls, how destruction is put off, how objects
 * are looked up and which contact callbacks a type reports. Recorders write each call to a
 * Journal, which tests clear after setup so that only the calls under study remain. Activation
 * calls come at once, while Start and the updates need a frame and destroys wait for the frame's
 * end. The lookup tests change tags, activity and order, and ask again after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(Lifecycle, AwakeAndOnEnableRunAtOnceOnAnActiveObject) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Object& o = f.scene.createObject("a");
    // Outside a batch, Awake would run inside addComponent, before the journal pointer could be
    // set, and would go unrecorded.
    f.scene.beginBatch();
    Recorder& r = o.addComponent<Recorder>();
    r.journal = &j;
    EXPECT_TRUE(j.entries.empty()) << "a batch holds Awake back until it closes";
    f.scene.endBatch();
    EXPECT_EQ(j.joined(), "r.Awake r.OnEnable");
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsAreSkipped) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Object& parent = f.scene.createObject("parent");
    Object& child = parent.createChild("child");
    Recorder& onChild = child.addComponent<Recorder>();
    onChild.journal = &j;
    onChild.label = "child";
    Recorder& disabled = f.scene.createObject("other").addComponent<Recorder>();
    disabled.journal = &j;
    disabled.label = "off";
    disabled.setEnabled(false);
    // Lets the child start and flushes the calls caused by setup, including the OnDisable of the
    // component switched off above.
    f.frames(1);
    j.entries.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    f.frames(2);
    // The two frames add nothing: once the parent is inactive the child gets no updates, though
    // its own active flag is still set.
    EXPECT_EQ(j.joined(), "child.OnDisable");

    j.entries.clear();
    parent.setActive(true);
    f.frames(1);
    // Start is not repeated on reactivation. Only the two ends are compared, so the result does
    // not depend on whether a fixed step falls in this frame.
    EXPECT_EQ(j.entries.front(), "child.OnEnable");
    EXPECT_EQ(j.entries.back(), "child.LateUpdate");
    EXPECT_EQ(j.joined().find("off."), std::string::npos) << "a disabled component gets no calls";
}

TEST(Lifecycle, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Recorder& r = f.scene.createObject("a").addComponent<Recorder>();
    r.journal = &j;
    r.setEnabled(false);
    f.frames(2);
    r.setEnabled(true);
    f.frames(1);
    // Start is held back through the two disabled frames rather than lost, and it comes after
    // OnEnable and before the first Update.
    EXPECT_EQ(j.joined(), "r.OnDisable r.OnEnable r.Start r.Update r.LateUpdate");
}

TEST(Lifecycle, AwakeWaitsForTheObjectToBecomeActive) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Object& o = f.scene.createObject("a");
    // The object is inactive before the component is added, so even Awake is held back, unlike
    // with a disabled component, which has already had its Awake.
    o.setActive(false);
    Recorder& r = o.addComponent<Recorder>();
    r.journal = &j;
    f.frames(1);
    EXPECT_TRUE(j.entries.empty());
    o.setActive(true);
    EXPECT_EQ(j.joined(), "r.Awake r.OnEnable");
}

// Destroys its victim from inside Update and looks it up again straight away, recording whether it
// could still be found in the same frame. The pointer is cleared afterwards, so the destroy is
// asked for once and later frames do not touch a freed object.
struct Destroyer : Component {
    SW_COMPONENT(Destroyer)
public:
    Object* victim = nullptr;
    bool victimStillThere = false;
    void Update() override {
        if (!victim) return;
        victim->destroy();
        victimStillThere = scene().find("victim") != nullptr;
        victim = nullptr;
    }
};

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Object& victim = f.scene.createObject("victim");
    // The Recorder sits on a child of the victim, so its calls prove that destroying an object
    // takes its whole subtree along.
    victim.createChild("grandchild").addComponent<Recorder>().journal = &j;
    // The plain reference to the victim dangles after the frame, so the test asks this Ref
    // instead.
    Ref<Object> watch(victim);
    Destroyer& d = f.scene.createObject("d").addComponent<Destroyer>();
    d.victim = &victim;
    f.frames(1);
    EXPECT_TRUE(d.victimStillThere);
    EXPECT_EQ(f.scene.find("victim"), nullptr);
    EXPECT_FALSE(watch) << "a reference to a destroyed object reads empty";
    EXPECT_NE(j.joined().find("r.OnDisable r.OnDestroy"), std::string::npos);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Object& o = f.scene.createObject("a");
    Recorder& r = o.addComponent<Recorder>();
    r.journal = &j;
    Ref<Recorder> ref(r);
    r.destroy();
    // The lookup hides the component at once, yet the component itself lives on until the frame
    // runs its destroys.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr) << "a component marked for destruction is no longer found";
    f.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.components().empty());
    // No Start or Update appears: a component destroyed before its first frame is never started.
    EXPECT_EQ(j.joined(), "r.OnDisable r.OnDestroy");
}

TEST(Lifecycle, UnloadingASceneDisablesAndDestroysEverything) {
    Log log;
    log.setEcho(false);
    Journal j;
    {
        // The world lives in an inner scope so that its destructor, which unloads the scene, has
        // run before the journal is read. The log and journal are declared outside and outlive it.
        World world(log);
        Scene& s = world.createScene("s");
        s.createObject("a").addComponent<Recorder>().journal = &j;
        world.frame(0.02f);
        j.entries.clear();
    }
    EXPECT_EQ(j.joined(), "r.OnDisable r.OnDestroy");
}

TEST(Lookup, FindsByPathTagAndType) {
    WorldFixture f;
    Object& level = f.scene.createObject("Level0");
    Object& manager = level.createChild("Manager");
    manager.setTag("Manager");
    Object& truck = level.createChild("Truck");
    truck.setTag("Player");
    truck.addComponent<Recorder>();
    Object& hidden = f.scene.createObject("Hidden");
    hidden.setTag("Player");
    hidden.addComponent<Recorder>().label = "hidden";
    hidden.setActive(false);

    EXPECT_EQ(f.world.find("Level0/Truck"), &truck);
    EXPECT_EQ(f.world.find("Level0/Nothing"), nullptr);
    EXPECT_EQ(f.world.findWithTag("Manager"), &manager);
    // Two objects carry this tag, but the hidden one is inactive, which leaves the truck alone.
    EXPECT_EQ(f.world.findAllWithTag("Player").size(), 1u) << "inactive objects are not found by tag";
    EXPECT_EQ(f.world.findFirst<Recorder>(), truck.getComponent<Recorder>());
    EXPECT_EQ(truck.path(), "Level0/Truck");
}

// A tag's answer is remembered, so each way the answer can change must show at the next lookup.
TEST(Lookup, TagLookupsFollowEveryChange) {
    WorldFixture f;
    Object& first = f.scene.createObject("First");
    Object& second = f.scene.createObject("Second");
    second.setTag("Player");
    EXPECT_EQ(f.world.findWithTag("Player"), &second);
    first.setTag("Player");
    // First was tagged later but stands earlier among the roots, so position in the hierarchy
    // decides and not the order of tagging.
    EXPECT_EQ(f.world.findWithTag("Player"), &first) << "retagged";
    first.setActive(false);
    EXPECT_EQ(f.world.findWithTag("Player"), &second) << "deactivated";
    first.setActive(true);
    // Both objects are active and tagged again here, so only their order can change the answer:
    // Second moves ahead of First.
    second.setSiblingIndex(0);
    EXPECT_EQ(f.world.findWithTag("Player"), &second) << "reordered";
    Object& made = f.scene.createObject("Made");
    made.setTag("Manager");
    EXPECT_EQ(f.world.findWithTag("Manager"), &made) << "made";
    made.destroy();
    // Destruction takes effect within a frame, so one must run before the remembered answer can be
    // expected to be empty.
    f.frames(1);
    EXPECT_EQ(f.world.findWithTag("Manager"), nullptr) << "destroyed";
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// The override is empty on purpose of the check: the mask reflects that a type overrides a
// callback, not what the body does.
class HearsTriggerStay : public Component {
    SW_COMPONENT(HearsTriggerStay)
public:
    void OnTriggerStay(Collider&) override {}
};
class HearsCollisionExit : public Component {
    SW_COMPONENT(HearsCollisionExit)
public:
    void OnCollisionExit(Collision&) override {}
};
// Overrides nothing itself, so any trigger bit in its mask must come from the base class.
class DerivedHearer : public HearsTriggerStay {
    SW_COMPONENT(DerivedHearer)
};
class HearsNothing : public Component {
    SW_COMPONENT(HearsNothing)
public:
    void Update() override {}
};

TEST(Lifecycle, CallbackMasksNameTheContactCallbacksATypeOverrides) {
    // Keeps only the two contact bits, so bits for other callbacks, such as the Update that
    // HearsNothing overrides, cannot affect the comparison.
    const auto bits = [](const Component& c) { return c.callbackMask() & (kCallsTriggerEvents | kCallsCollisionEvents); };
    // One stay or exit override is enough to set the bit for its whole group. The components are
    // built without an object or world, so the mask depends on the type alone.
    EXPECT_EQ(bits(HearsTriggerStay{}), kCallsTriggerEvents);
    EXPECT_EQ(bits(HearsCollisionExit{}), kCallsCollisionEvents);
    EXPECT_EQ(bits(DerivedHearer{}), kCallsTriggerEvents) << "an override in a base class counts";
    EXPECT_EQ(bits(HearsNothing{}), 0u);
}

}  // namespace
}  // namespace sw::test
