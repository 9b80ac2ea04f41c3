/*
 * Follows references to objects, transforms and components through the ways their targets end: a
 * deferred destroy and an unload of all scenes. A test takes its references while the target is
 * alive, ends the target, then reads the references again. The plain C++ references to the same
 * targets dangle from that point, so the later checks go through Ref alone.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

// A component type one step below Recorder, so that Ref<Derived> to Ref<Recorder> to
// Ref<Component> makes two real upcasts.
class Derived : public Recorder {
    SW_COMPONENT(Derived)
};

// Every kind of reference a scene holds (object, transform, component, and one below the destroyed
// object) keeps reading its target until the deferred destroy, then reads empty.
TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyed) {
    WorldFixture f;
    Object& truck = f.scene.createObject("truck");
    Object& cab = truck.createChild("cab");
    Recorder& engine = truck.addComponent<Recorder>();
    Recorder& horn = cab.addComponent<Recorder>();
    const Ref<Object> object(truck);
    const Ref<Transform> transform(truck.transform());
    const Ref<Recorder> component(engine);
    const Ref<Transform> childTransform(cab.transform());
    const Ref<Recorder> childComponent(horn);

    // This destroys the cab too, but nothing is freed until the frame below ends. Until then the
    // raw addresses can still be compared with what the references return.
    truck.destroy();
    EXPECT_EQ(object.get(), &truck) << "destroying is deferred to the end of the frame";
    EXPECT_EQ(component.get(), &engine);
    f.frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childTransform) << "children go with their parent";
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(component == nullptr) << "an empty reference compares equal to no target";
}

TEST(Ref, UnsetAndResetReferencesAreEmpty) {
    WorldFixture f;
    Recorder& r = f.scene.createObject("a").addComponent<Recorder>();
    Ref<Recorder> unset;
    Ref<Recorder> null(nullptr);
    Ref<Recorder> set(r);
    EXPECT_FALSE(unset);
    EXPECT_FALSE(null);
    EXPECT_TRUE(unset == null);
    ASSERT_TRUE(set);
    EXPECT_TRUE(set == &r);
    set.reset();
    EXPECT_FALSE(set);
    EXPECT_TRUE(r.gameObject().activeSelf()) << "resetting a reference leaves its target alone";
}

// A reference converted to a base type watches the same target: both go empty together.
TEST(Ref, ConvertedReferencesShareTheTargetsLife) {
    WorldFixture f;
    Derived& d = f.scene.createObject("a").addComponent<Derived>();
    const Ref<Derived> derived(d);
    const Ref<Recorder> base(derived);
    const Ref<Component> any(base);
    EXPECT_EQ(base.get(), &d);
    EXPECT_EQ(any.get(), &d);
    EXPECT_TRUE(base == derived.get());
    // Destroys the component and not its object, so the references must follow the component's own
    // life.
    d.destroy();
    f.frames(1);
    EXPECT_FALSE(derived);
    EXPECT_FALSE(base);
    EXPECT_FALSE(any);
}

TEST(Ref, UnloadingTheScenesEmptiesEveryReference) {
    WorldFixture f;
    Object& o = f.scene.createObject("a");
    const Ref<Object> object(o);
    const Ref<Recorder> component(o.addComponent<Recorder>());
    // No frame runs after this call: unloading has to empty the references by the time it returns,
    // unlike destroy.
    f.world.unloadAllScenes();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

}  // namespace
}  // namespace sw::test
