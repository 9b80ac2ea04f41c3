/*
 * Checks world poses computed through a parent chain, the setters and conversions that undo that
 * chain, and the child order and path lookup of the hierarchy. World poses are cached, so several
 * tests read a pose first and then change something above it: without the early read a stale cache
 * would go unnoticed. Expected positions follow from scaling first, then turning, then moving,
 * with a 90 degree turn about up taking +z to +x and +x to -z.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/math/Mat4.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

// Reduces a comparison of two vectors to one number; the plain Vec3 parameters let callers pass
// brace lists.
float gap(Vec3 a, Vec3 b) { return distance(a, b); }

TEST(Transforms, CachedWorldPosesFollowEveryChange) {
    WorldFixture f;
    Object& root = f.scene.createObject("root");
    Object& mid = root.createChild("mid");
    Object& leaf = mid.createChild("leaf");
    mid.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalPosition({0, 0, 2});
    EXPECT_NEAR(leaf.transform().position().z, 2.0f, 1e-5f);  // cached from here on

    root.transform().setLocalEulerAngles({0, 90, 0});  // the leaf turns about the root's up axis
    // The leaf sat at (1, 0, 2) relative to the root; the turn sends its z of 2 to x and its x of
    // 1 to -z, giving (2, 0, -1).
    const Vec3 turned = leaf.transform().position();
    EXPECT_NEAR(turned.x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-5f);

    root.transform().setLocalScale({2, 2, 2});
    // The root's scale stretches the whole chain below it, so x goes from 2 to 4.
    EXPECT_NEAR(leaf.transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(leaf.transform().lossyScale().y, 2.0f, 1e-6f);

    Object& other = f.scene.createObject("other");
    other.transform().setLocalPosition({0, 10, 0});
    (void)leaf.transform().position();
    // The position was read just before, so the cache is full and the move to a new parent has to
    // invalidate it. The unchanged local (0, 0, 2) under a parent at (0, 10, 0) gives (0, 10, 2).
    leaf.setParent(&other, false);  // keeps the local pose: the world pose moves with the new parent
    EXPECT_NEAR(leaf.transform().position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().z, 2.0f, 1e-5f);
    const Mat4 m = leaf.transform().localToWorldMatrix();
    // Element 13 holds the y of the translation.
    EXPECT_NEAR(m.m[13], 10.0f, 1e-5f);
    // The matrix has now been read once as well, so this change checks that the cached matrix
    // follows and not just the position.
    other.transform().setLocalPosition({0, 20, 0});
    EXPECT_NEAR(leaf.transform().localToWorldMatrix().m[13], 20.0f, 1e-5f);
}

TEST(Transforms, WorldAndLocalConvertThroughTheHierarchy) {
    WorldFixture f;
    Object& parent = f.scene.createObject("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = parent.createChild("c");
    child.transform().setLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to (12, 0, 0).
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const Vec3 back = parent.transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1.0f, 1e-4f);

    // With no parent left, the child's local values must take over what the parent contributed:
    // the position of 12 and the scale of 2.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-4f) << "reparenting keeps the world pose";
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-4f);

    child.transform().rotate({0, 0, 0});
    // The child stands at (12, 0, 0), so the target lies straight along +z; the turn kept from the
    // old parent has to be replaced, not added to.
    child.transform().lookAt({12, 0, 5}, Vec3::up());
    EXPECT_NEAR(child.transform().forward().z, 1.0f, 1e-4f);
}

TEST(Transforms, SiblingOrderCanBeChanged) {
    WorldFixture f;
    Object& p = f.scene.createObject("p");
    Object& a = p.createChild("a");
    Object& b = p.createChild("b");
    EXPECT_EQ(b.siblingIndex(), 1);
    // Moving b to the front pushes a from index 0 to 1.
    b.setSiblingIndex(0);
    EXPECT_EQ(p.children().front().get(), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
}

// The world setters undo a moved, turned and scaled parent: what is set reads back, and the point and
// direction conversions are each other's inverse.
TEST(Transforms, WorldSettersAndConversionsUndoTheParent) {
    WorldFixture f;
    Object& parent = f.scene.createObject("p");
    parent.transform().setLocalPosition({5, -2, 1});
    parent.transform().setLocalEulerAngles({30, 90, -10});
    // Uneven scale together with turns about three axes makes an inverse applied in the wrong
    // order show up; an even scale would hide it.
    parent.transform().setLocalScale({2, 3, 0.5f});
    Transform& child = parent.createChild("c").transform();

    const Quat turn = Quat::euler({10, 20, 30});
    child.setPositionAndRotation({1, 2, 3}, turn);
    EXPECT_LT(gap(child.position(), {1, 2, 3}), 1e-4f);
    EXPECT_LT(angleBetween(child.rotation(), turn), 0.01f);
    child.setPosition({-4, 0, 7});
    EXPECT_LT(gap(child.position(), {-4, 0, 7}), 1e-4f);
    EXPECT_LT(angleBetween(child.rotation(), turn), 0.01f) << "moving keeps the rotation";

    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-7, 0.5f, 4}}) {
        // A round trip through both conversions must give the input back, whatever the child's
        // pose is by now.
        EXPECT_LT(gap(child.transformPoint(child.inverseTransformPoint(p)), p), 1e-4f);
        EXPECT_LT(gap(child.transformDirection(child.inverseTransformDirection(p)), p), 1e-4f);
    }
}

// translate and rotate act in the object's own axes or in the world's, as asked.
TEST(Transforms, TranslateAndRotateInOwnOrWorldAxes) {
    WorldFixture f;
    Transform& t = f.scene.createObject("t").transform();
    t.setLocalEulerAngles({0, 90, 0});
    const Vec3 ownForward = t.forward();
    // If the object still faced world forward, both translations below would be the same and the
    // test could not tell the two spaces apart.
    ASSERT_GT(gap(ownForward, Vec3::forward()), 0.5f) << "the turned object faces another way";

    t.translate({0, 0, 2}, Space::Self);
    EXPECT_LT(gap(t.position(), ownForward * 2.0f), 1e-5f);
    t.translate({0, 0, 2}, Space::World);
    // The second move adds to the first, now along the world's z although the object faces
    // elsewhere.
    EXPECT_LT(gap(t.position(), ownForward * 2.0f + Vec3{0, 0, 2}), 1e-5f);

    // Pitched down, a turn about its own up axis tilts it; a turn about the world's up axis keeps it level.
    Transform& own = f.scene.createObject("own").transform();
    Transform& world = f.scene.createObject("world").transform();
    for (Transform* x : {&own, &world}) x->setLocalEulerAngles({90, 0, 0});
    own.rotate({0, 45, 0}, Space::Self);
    world.rotate({0, 45, 0}, Space::World);
    // A turn about the world's up axis leaves the y of any vector as it was, so the pitch alone
    // predicts the y of forward.
    const float pitchedForwardY = (Quat::euler({90, 0, 0}) * Vec3::forward()).y;
    EXPECT_NEAR(world.forward().y, pitchedForwardY, 1e-5f);
    EXPECT_GT(gap(own.forward(), world.forward()), 0.1f);
    EXPECT_NEAR(world.up().y, 0.0f, 1e-5f) << "the world-axis turn keeps the pitched up axis level";
}

// find walks a slash-separated path of child names below a transform.
TEST(Transforms, FindFollowsAPathOfChildNames) {
    WorldFixture f;
    Object& root = f.scene.createObject("root");
    Object& cab = root.createChild("Cab");
    Object& door = cab.createChild("Door");
    EXPECT_EQ(root.transform().find("Cab/Door"), &door.transform());
    EXPECT_EQ(root.transform().find("Cab"), &cab.transform());
    // Door is a grandchild of the root, so its bare name does not match: each part of a path is
    // looked up among direct children.
    EXPECT_EQ(root.transform().find("Door"), nullptr) << "only direct paths";
    EXPECT_EQ(root.transform().find("Cab/Window"), nullptr);
}

}  // namespace
}  // namespace sw::test
