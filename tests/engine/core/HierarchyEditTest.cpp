// The hierarchy stays sound when a lifecycle callback edits it: adding components or children,
// reparenting, reordering or destroying, from every callback, while activation, the frame steps or
// teardown walk the lists being edited. Built with AddressSanitizer these cases read freed memory
// unless the walks follow the live lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

// Counts its lifecycle calls, so a test can tell a callback missed or run twice.
class Counted : public Component {
    SW_COMPONENT(Counted)
public:
    int awakes = 0, enables = 0, disables = 0, destroys = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Update() override {}
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

enum class When { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };

// Runs its edit once, from the chosen callback.
class Editor : public Component {
    SW_COMPONENT(Editor)
public:
    When when = When::Awake;
    std::function<void(Editor&)> edit;

    void Awake() override { fire(When::Awake); }
    void OnEnable() override { fire(When::OnEnable); }
    void Start() override { fire(When::Start); }
    void FixedUpdate() override { fire(When::FixedUpdate); }
    void Update() override { fire(When::Update); }
    void LateUpdate() override { fire(When::LateUpdate); }
    void OnDisable() override { fire(When::OnDisable); }
    void OnDestroy() override { fire(When::OnDestroy); }

private:
    void fire(When w) {
        if (w != when || done_ || !edit) return;
        done_ = true;
        edit(*this);
    }
    bool done_ = false;
};

// Enough additions to make the component and child vectors grow under the walk.
constexpr int kAdditions = 12;

struct Edit {
    const char* name;
    std::function<void(Editor&)> run;
};

const Edit kEdits[] = {
    {"adds components to its own object",
     [](Editor& e) {
         for (int i = 0; i < kAdditions; ++i) e.gameObject().addComponent<Counted>();
     }},
    {"adds children to its parent",
     [](Editor& e) {
         for (int i = 0; i < kAdditions; ++i) e.gameObject().parent()->createChild("extra").addComponent<Counted>();
     }},
    {"reparents a sibling to the scene root",
     [](Editor& e) { e.gameObject().parent()->find("B")->setParent(nullptr); }},
    {"reparents a sibling under itself",
     [](Editor& e) { e.gameObject().parent()->find("C")->setParent(&e.gameObject()); }},
    {"moves the last sibling first",
     [](Editor& e) { e.gameObject().parent()->find("C")->setSiblingIndex(0); }},
    {"destroys a sibling", [](Editor& e) { e.gameObject().parent()->find("B")->destroy(); }},
    {"deactivates a sibling", [](Editor& e) { e.gameObject().parent()->find("C")->setActive(false); }},
};

const When kWhens[] = {When::Awake,      When::OnEnable,  When::Start,     When::FixedUpdate,
                       When::Update,     When::LateUpdate, When::OnDisable, When::OnDestroy};
const char* const kWhenNames[] = {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"};

// Every counted component of the scene has had each callback exactly as often as its state says.
void expectBalanced(const Scene& scene, const std::string& where) {
    for (Component* c : scene.components()) {
        auto* k = dynamic_cast<Counted*>(c);
        if (!k) continue;
        const bool running = k->isActiveAndEnabled();
        EXPECT_LE(k->awakes, 1) << where;
        EXPECT_EQ(k->enables - k->disables, running ? 1 : 0) << where << " at " << k->gameObject().path();
        if (k->enables > 0) {
            EXPECT_EQ(k->awakes, 1) << where;
        }
    }
}

// The type lookup agrees with a walk over every component in creation order.
void expectLookupAgrees(const World& world, const std::string& where) {
    Counted* walked = nullptr;
    for (const auto& s : world.scenes()) {
        for (Component* c : s->components())
            if (auto* k = dynamic_cast<Counted*>(c); k && k->isActiveAndEnabled()) {
                walked = k;
                break;
            }
        if (walked) break;
    }
    EXPECT_EQ(world.findFirst<Counted>(), walked) << where;
}

TEST(HierarchyEdit, EveryEditFromEveryCallbackLeavesTheHierarchySound) {
    for (const Edit& edit : kEdits)
        for (std::size_t w = 0; w < std::size(kWhens); ++w) {
            const std::string where = std::string(edit.name) + " from " + kWhenNames[w];
            WorldFixture f;
            Object& parent = f.scene.createObject("P");
            parent.setActive(false);
            Object& a = parent.createChild("A");
            Editor& editor = a.addComponent<Editor>();  // first, so the walk has components after it
            editor.when = kWhens[w];
            editor.edit = edit.run;
            a.addComponent<Counted>();
            for (const char* name : {"B", "C"}) parent.createChild(name).addComponent<Counted>();

            parent.setActive(true);  // Awake, OnEnable
            expectBalanced(f.scene, where + ", activated");
            expectLookupAgrees(f.world, where + ", activated");
            f.frames(3);  // Start, FixedUpdate, Update, LateUpdate
            expectBalanced(f.scene, where + ", running");
            expectLookupAgrees(f.world, where + ", running");
            parent.setActive(false);  // OnDisable
            expectBalanced(f.scene, where + ", deactivated");
            expectLookupAgrees(f.world, where + ", deactivated");
            parent.setActive(true);
            parent.destroy();  // OnDisable, OnDestroy
            f.frames(2);
            expectBalanced(f.scene, where + ", destroyed");
            expectLookupAgrees(f.world, where + ", destroyed");
            for (Component* c : f.scene.components())
                EXPECT_NE(c->gameObject().path().rfind("P/", 0), 0u) << where << ": " << c->gameObject().path() << " outlived P";
        }
}

TEST(HierarchyEdit, DestroyingAParentAndItsChildInOneFrameFreesEachOnce) {
    for (bool parentFirst : {true, false}) {
        Journal journal;  // outlives the world, whose unload still reports to it
        WorldFixture f;
        Object& parent = f.scene.createObject("P");
        Object& child = parent.createChild("C");
        auto& r = child.addComponent<Recorder>();
        r.journal = &journal;
        r.label = "c";
        f.frames(1);
        journal.entries.clear();
        if (parentFirst) {
            parent.destroy();
            child.destroy();
        } else {
            child.destroy();
            parent.destroy();
        }
        f.frames(1);
        EXPECT_EQ(journal.joined(), "c.FixedUpdate c.Update c.LateUpdate c.OnDisable c.OnDestroy") << (parentFirst ? "parent first" : "child first");
        EXPECT_TRUE(f.scene.roots().empty());
        EXPECT_TRUE(f.scene.components().empty());
    }
}

}  // namespace
}  // namespace sw::test
