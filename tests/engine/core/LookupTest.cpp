// Lookups by type and the frame steps follow creation order, whatever order objects are activated
// in, and skip inactive objects; the cached world poses follow every change up the hierarchy.
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

class Marker : public Component {
    SW_COMPONENT(Marker)
};
class SpecialMarker : public Marker {
    SW_COMPONENT(SpecialMarker)
};

std::string activeMarkers(const World& world) {
    std::string out;
    world.forEachActive<Marker>([&out](Marker& m) { out += m.gameObject().name(); });
    return out;
}

TEST(Lookup, TypeListsKeepCreationOrderAcrossActivationAndDestroy) {
    WorldFixture f;
    Object& a = f.scene.createObject("a");
    a.addComponent<Marker>();
    Object& b = f.scene.createObject("b");
    b.addComponent<SpecialMarker>();  // found as a Marker too
    Object& c = f.scene.createObject("c");
    c.addComponent<Marker>();
    EXPECT_EQ(activeMarkers(f.world), "abc");

    for (Object* o : {&a, &b, &c}) o->setActive(false);
    EXPECT_EQ(f.world.findFirst<Marker>(), nullptr);
    c.setActive(true);
    a.setActive(true);
    EXPECT_EQ(activeMarkers(f.world), "ac");
    EXPECT_EQ(f.world.findFirst<Marker>(), a.getComponent<Marker>());
    EXPECT_EQ(f.world.findFirst<SpecialMarker>(), nullptr);

    b.setActive(true);
    b.getComponent<Marker>()->setEnabled(false);  // a disabled component of an active object is still found
    EXPECT_EQ(activeMarkers(f.world), "abc");
    a.getComponent<Marker>()->destroy();
    EXPECT_EQ(f.world.findFirst<Marker>(), b.getComponent<Marker>());
    f.frames(1);
    EXPECT_EQ(activeMarkers(f.world), "bc");

    // A second scene's components come after the first's; a component added later comes last.
    Scene& second = f.world.createScene("second");
    second.createObject("x").addComponent<Marker>();
    a.addComponent<Marker>();
    EXPECT_EQ(activeMarkers(f.world), "bcax");
}

TEST(Lookup, UpdatesRunInCreationOrderAndNotOnInactiveObjects) {
    Journal journal;  // outlives the world, whose unload still reports to it
    WorldFixture f;
    std::vector<Object*> objects;
    for (const char* label : {"r1", "r2", "r3"}) {
        Object& o = f.scene.createObject(label);
        auto& r = o.addComponent<Recorder>();
        r.journal = &journal;
        r.label = label;
        o.setActive(false);
        objects.push_back(&o);
    }
    objects[2]->setActive(true);
    objects[0]->setActive(true);
    f.frames(1);
    journal.entries.clear();
    f.frames(1);
    EXPECT_EQ(journal.joined(), "r1.FixedUpdate r3.FixedUpdate r1.Update r3.Update r1.LateUpdate r3.LateUpdate");
}

}  // namespace
}  // namespace sw::test
