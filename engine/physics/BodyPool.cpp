/*
 * Builds rigid bodies in place in block storage and recycles their slots through a free list.
 * Making a body takes the last free slot, adding a block when none is left; the handle's deleter
 * destroys the body and returns the slot.
 */
#include "engine/physics/BodyPool.h"

#include <cassert>
#include <new>

namespace sw {

BodyPool::Handle BodyPool::make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<Slot[]>(kBlockBodies));
        Slot* block = blocks_.back().get();
        // Handed out from the front of the block first.
        for (std::size_t i = kBlockBodies; i-- > 0;) free_.push_back(block + i);
    }
    Slot* slot = free_.back();
    free_.pop_back();
    ++live_;
    return Handle(new (slot->bytes) btRigidBody(info), Deleter{this});
}

void BodyPool::Deleter::operator()(btRigidBody* body) const {
    assert(pool && "a pooled body needs its pool");
    body->~btRigidBody();
    // The body was built at the start of its slot, so both share one address.
    pool->free_.push_back(std::launder(reinterpret_cast<Slot*>(body)));
    --pool->live_;
}

}  // namespace sw
