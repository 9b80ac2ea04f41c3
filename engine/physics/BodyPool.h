// BodyPool: storage for the simulation's rigid bodies in contiguous blocks. The library walks every
// body in each step; bodies side by side in memory make those walks markedly cheaper than bodies
// scattered between the scene's other allocations.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace sw {

class BodyPool {
public:
    // Returns a body's storage to the pool after destroying the body.
    struct Deleter {
        BodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const;
    };
    using Handle = std::unique_ptr<btRigidBody, Deleter>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    // Builds a body in the pool's storage; the pool must outlive it.
    Handle make(const btRigidBody::btRigidBodyConstructionInfo& info);
    // Slots handed out and not yet returned.
    [[nodiscard]] std::size_t live() const { return live_; }

private:
    static constexpr std::size_t kBlockBodies = 64;
    // One slot, sized and aligned for a body (the library's types want 16-byte alignment).
    struct alignas(16) Slot {
        std::byte bytes[sizeof(btRigidBody)];
    };

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;
    std::size_t live_ = 0;
};

}  // namespace sw
