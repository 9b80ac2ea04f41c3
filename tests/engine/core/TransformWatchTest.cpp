// Transform reports: a watched transform tells its watcher once about changes of its world pose
// (its own, a parent's, or a move in the hierarchy) until the watcher acknowledges them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformWatcher.h"
#include "engine/core/World.h"

namespace sw::test {
namespace {

class Watcher : public TransformWatcher {
public:
    void transformMoved(Transform& t) override { moved.push_back(&t); }
    void transformForgotten(Transform& t) override { forgotten.push_back(&t); }
    [[nodiscard]] int reports(const Transform& t) const {
        return static_cast<int>(std::count(moved.begin(), moved.end(), &t));
    }
    std::vector<Transform*> moved;
    std::vector<Transform*> forgotten;
};

struct Tree {
    Watcher watcher;  // first: it outlives the objects it watches
    Log log;
    World world{log};
    Scene& scene = world.createScene("watch");
    Object& root = scene.createObject("Root");
    Object& middle = scene.createObject("Middle", &root);
    Object& leaf = scene.createObject("Leaf", &middle);
    Object& other = scene.createObject("Other");
};

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

class TransformWatch : public ::testing::TestWithParam<Change> {};

TEST_P(TransformWatch, AChangeAboveOrAtTheLeafIsReportedOnceUntilAcknowledged) {
    Tree t;
    t.leaf.transform().watch(t.watcher);
    // Stale poses above the leaf before and after the watch starts must not hide a change.
    t.root.transform().setPosition({1, 0, 0});
    ASSERT_EQ(t.watcher.reports(t.leaf.transform()), 1);
    t.watcher.moved.clear();
    t.leaf.transform().acknowledgeMove();

    GetParam().apply(t);
    EXPECT_EQ(t.watcher.reports(t.leaf.transform()), 1);
    GetParam().apply(t);
    EXPECT_EQ(t.watcher.reports(t.leaf.transform()), 1) << "a pending report is not repeated";

    t.leaf.transform().acknowledgeMove();
    // The middle is left stale (nobody read it); a change above it still reaches the leaf.
    t.root.transform().setPosition({5, 0, 0});
    EXPECT_EQ(t.watcher.reports(t.leaf.transform()), 2);
    t.leaf.transform().acknowledgeMove();
    GetParam().apply(t);
    EXPECT_EQ(t.watcher.reports(t.leaf.transform()), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformWatch,
    ::testing::Values(Change{"own", [](Tree& tree) { tree.leaf.transform().translate({0, 1, 0}); }},
                      Change{"parent", [](Tree& tree) { tree.middle.transform().rotate({0, 10, 0}); }},
                      Change{"root", [](Tree& tree) { tree.root.transform().translate({0, 0, 1}); }},
                      Change{"scale", [](Tree& tree) { tree.middle.transform().setLocalScale({2, 2, 2}); }},
                      Change{"reparent", [](Tree& tree) {
                                 tree.middle.setParent(tree.middle.parent() == &tree.root ? &tree.other : &tree.root, false);
                             }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TransformWatch, UnwatchingOrDestroyingWithAPendingReportTellsTheWatcher) {
    Tree t;
    Transform& leaf = t.leaf.transform();
    leaf.watch(t.watcher);
    leaf.watch(t.watcher);  // two registrations, e.g. a body and its collider
    leaf.translate({1, 0, 0});
    leaf.unwatch();
    EXPECT_TRUE(t.watcher.forgotten.empty()) << "still watched once";
    leaf.unwatch();
    ASSERT_EQ(t.watcher.forgotten.size(), 1u);
    EXPECT_EQ(t.watcher.forgotten.front(), &leaf);
    leaf.translate({1, 0, 0});
    EXPECT_EQ(t.watcher.reports(leaf), 1) << "no reports once unwatched";

    Transform& other = t.other.transform();
    other.watch(t.watcher);
    other.translate({0, 1, 0});
    t.other.destroy();
    t.world.frame(0.02f);  // objects asked to go are freed at the end of the frame
    ASSERT_EQ(t.watcher.forgotten.size(), 2u);
    EXPECT_EQ(t.watcher.forgotten.back(), &other);
}

}  // namespace
}  // namespace sw::test
