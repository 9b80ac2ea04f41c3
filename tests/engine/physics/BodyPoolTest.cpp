// The body pool hands out storage in blocks, reuses returned slots and destroys what it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/BodyPool.h"

namespace sw::test {
namespace {

TEST(BodyPool, BodiesSitInBlocksAndReturnedSlotsAreReused) {
    BodyPool pool;
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape);
    std::vector<BodyPool::Handle> bodies;
    for (int i = 0; i < 130; ++i) bodies.push_back(pool.make(info));
    EXPECT_EQ(pool.live(), 130u);
    const auto address = [](const BodyPool::Handle& h) { return reinterpret_cast<std::uintptr_t>(h.get()); };
    // Consecutive bodies of one block are neighbours, each aligned for the library.
    EXPECT_EQ(address(bodies[1]) - address(bodies[0]), address(bodies[2]) - address(bodies[1]));
    for (const auto& b : bodies) EXPECT_EQ(address(b) % 16, 0u);
    EXPECT_FLOAT_EQ(bodies[129]->getInvMass(), 1.0f);

    btRigidBody* freed = bodies[40].get();
    bodies[40].reset();
    EXPECT_EQ(pool.live(), 129u);
    BodyPool::Handle again = pool.make(info);
    EXPECT_EQ(again.get(), freed) << "the returned slot is handed out first";
    bodies.clear();
    again.reset();
    EXPECT_EQ(pool.live(), 0u);
}

}  // namespace
}  // namespace sw::test
