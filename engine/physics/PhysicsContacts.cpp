// Contact tracking and dispatch: this step's touching pairs from the manifolds, diffed with the last
// step's, delivered as enter, stay and exit callbacks after the step.
#include <algorithm>
#include <iterator>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

using namespace physics_internal;

// ---- Contacts -------------------------------------------------------------------------------

bool PhysicsWorld::reportable(const CollisionOwner& a, const CollisionOwner& b) const { return pairAllowed(a, b); }

bool PhysicsWorld::keptAsleep(const Collider& a, const Collider& b) const {
    // Each side's owner and simulation object; a side that sleeps has an inactive object.
    const auto side = [](const Collider& c, const CollisionOwner*& owner) -> bool {
        const ColliderState* cs = c.state_;
        if (!cs) return false;
        if (cs->object) {
            owner = &cs->owner;
            return !cs->object->isActive();
        }
        if (!cs->body || !cs->body->body) return false;
        owner = &cs->body->owner;
        return !cs->body->body->isActive();
    };
    const CollisionOwner* oa = nullptr;
    const CollisionOwner* ob = nullptr;
    // Neither side became kinematic or static since (a pair that can no longer report ends).
    return side(a, oa) && side(b, ob) && reportable(*oa, *ob);
}

void PhysicsWorld::collectContacts() {
    nextPairs_.clear();
    contacts_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Both sides asleep: the pair is as it was, and is kept from the last step below.
        if (!o0->isActive() && !o1->isActive()) continue;
        if (!reportable(ownerOf(o0), ownerOf(o1))) continue;
        // With single-shape sides every point maps to the same colliders: look them up once.
        const auto single = [](const CollisionOwner& o) { return o.kind != OwnerKind::Body || o.body->children.size() <= 1; };
        const bool simple = single(ownerOf(o0)) && single(ownerOf(o1));
        Collider* simple0 = simple ? colliderBehind(o0, -1) : nullptr;
        Collider* simple1 = simple ? colliderBehind(o1, -1) : nullptr;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = simple ? simple0 : colliderBehind(o0, pt.m_index0);
            Collider* c1 = simple ? simple1 : colliderBehind(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swapped = c1->state_->serial < c0->state_->serial;
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            if (nextPairs_.empty() || !nextPairs_.back().same(Pair{a, b, false, -1})) {
                nextPairs_.push_back(Pair{a, b, a->isTrigger() || b->isTrigger(), static_cast<int>(contacts_.size()),
                                          a->state_->serial, b->state_->serial});
                contacts_.emplace_back();
                // Velocities from before the step: after it the solver has already stopped the bodies.
                const btVector3 point = pt.getPositionWorldOnB();
                const auto preStep = [this, &point](const btCollisionObject* o) {
                    const CollisionOwner& owner = ownerOf(o);
                    if (owner.kind != OwnerKind::Body) return btVector3(0, 0, 0);
                    const BodyState& bs = *owner.body;
                    if (bs.preStepStamp != stepCount_) return btVector3(0, 0, 0);
                    return bs.preStepLinear + bs.preStepAngular.cross(point - bs.body->getCenterOfMassPosition());
                };
                contacts_.back().relativeVelocity = toSw(preStep(swapped ? o1 : o0) - preStep(swapped ? o0 : o1));
            }
            ContactData& data = contacts_[static_cast<std::size_t>(nextPairs_.back().slot)];
            if (data.count < static_cast<int>(data.points.size())) {
                // The library's normal points from body 1 toward body 0.
                const Vec3 n = toSw(pt.m_normalWorldOnB);
                data.points[static_cast<std::size_t>(data.count++)] = {toSw(pt.getPositionWorldOnB()), swapped ? -n : n,
                                                                       pt.getDistance()};
            }
        }
    }
    std::sort(nextPairs_.begin(), nextPairs_.end());
    // Merge duplicates (a pair touching in several manifolds, or split by another pair in between).
    std::size_t out = 0;
    for (std::size_t i = 0; i < nextPairs_.size(); ++i) {
        if (out > 0 && nextPairs_[out - 1].same(nextPairs_[i])) {
            ContactData& keep = contacts_[static_cast<std::size_t>(nextPairs_[out - 1].slot)];
            const ContactData& extra = contacts_[static_cast<std::size_t>(nextPairs_[i].slot)];
            for (int k = 0; k < extra.count && keep.count < static_cast<int>(keep.points.size()); ++k)
                keep.points[static_cast<std::size_t>(keep.count++)] = extra.points[static_cast<std::size_t>(k)];
            continue;
        }
        nextPairs_[out++] = nextPairs_[i];
    }
    nextPairs_.resize(out);

    // A body awake now that was not awake after the last step woke since: the sleeping pairs are
    // looked at again then (and after any change to bodies or colliders), not in every step.
    bool rescan = sleepingChanged_;
    sleepingChanged_ = false;
    const auto noteAwake = [this, &rescan](BodyState& bs) {
        if (bs.awakeStamp + 1 != stepCount_) rescan = true;
        bs.awakeStamp = stepCount_;
    };
    for (BodyState* bs : awake_) noteAwake(*bs);
    for (BodyState* bs : kinematic_)
        if (bs->inWorld && bs->body->isActive()) noteAwake(*bs);
    wokenPairs_.clear();
    if (rescan) {
        std::size_t kept = 0;
        for (const Pair& p : sleepingPairs_) {
            if (keptAsleep(*p.a, *p.b)) sleepingPairs_[kept++] = p;
            else wokenPairs_.push_back(p);
        }
        sleepingPairs_.resize(kept);
    }
    // The last step's awake pairs and the sleeping pairs that woke, as one sorted list to diff with.
    const std::vector<Pair>* last = &pairs_;
    if (!wokenPairs_.empty()) {
        mergedPairs_.clear();
        std::merge(pairs_.begin(), pairs_.end(), wokenPairs_.begin(), wokenPairs_.end(), std::back_inserter(mergedPairs_));
        last = &mergedPairs_;
    }

    // Deliver exits of colliders removed between frames first, while both sides still live.
    for (const DeferredExit& d : deferredExits_) {
        Collider* a = d.a.get();
        Collider* b = d.b.get();
        if (a && b)
            events_.push_back(Event{d.trigger ? EventType::TriggerExit : EventType::CollisionExit, a, b, -1, true});
    }
    deferredExits_.clear();

    // Diff with the last step's pairs: new ones enter, kept ones stay, missing ones exit, unless both
    // sides fell asleep, which keeps the pair as it was until a side wakes.
    fallingAsleep_.clear();
    const std::vector<Pair>& before = *last;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < before.size() && before[i] < nextPairs_[j])) {
            const Pair& gone = before[i++];
            if (keptAsleep(*gone.a, *gone.b)) {
                fallingAsleep_.push_back(Pair{gone.a, gone.b, gone.trigger, -1, gone.serialA, gone.serialB});
                continue;
            }
            events_.push_back(Event{gone.trigger ? EventType::TriggerExit : EventType::CollisionExit, gone.a, gone.b, -1, false});
        } else if (i == before.size() || nextPairs_[j] < before[i]) {
            const Pair& fresh = nextPairs_[j++];
            // A pair kept asleep whose waking went unnoticed is still the same contact.
            const auto asleep = std::lower_bound(sleepingPairs_.begin(), sleepingPairs_.end(), fresh);
            if (asleep != sleepingPairs_.end() && asleep->same(fresh)) {
                sleepingPairs_.erase(asleep);
                if (fresh.trigger) events_.push_back(Event{EventType::TriggerStay, fresh.a, fresh.b, fresh.slot, false});
                continue;
            }
            events_.push_back(
                Event{fresh.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, fresh.a, fresh.b, fresh.slot, false});
        } else {
            const Pair& kept = nextPairs_[j++];
            ++i;
            if (kept.trigger) events_.push_back(Event{EventType::TriggerStay, kept.a, kept.b, kept.slot, false});
        }
    }
    pairs_.swap(nextPairs_);
    if (!fallingAsleep_.empty()) {
        mergedPairs_.clear();
        std::merge(sleepingPairs_.begin(), sleepingPairs_.end(), fallingAsleep_.begin(), fallingAsleep_.end(),
                   std::back_inserter(mergedPairs_));
        sleepingPairs_.swap(mergedPairs_);
    }
}

void PhysicsWorld::exitPairsOf(Collider& c) {
    const auto involves = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
    mergedPairs_.clear();
    std::copy_if(pairs_.begin(), pairs_.end(), std::back_inserter(mergedPairs_), involves);
    std::copy_if(sleepingPairs_.begin(), sleepingPairs_.end(), std::back_inserter(mergedPairs_), involves);
    if (mergedPairs_.empty()) return;
    std::sort(mergedPairs_.begin(), mergedPairs_.end());
    for (const Pair& p : mergedPairs_) {
        if (scene_->world().inFrame()) {
            events_.push_back(Event{p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p.a, p.b, -1, true});
        } else {
            deferredExits_.push_back(DeferredExit{Ref<Collider>(p.a), Ref<Collider>(p.b), p.trigger});
        }
    }
    std::erase_if(pairs_, involves);
    std::erase_if(sleepingPairs_, involves);
    if (!dispatching_ && scene_->world().inFrame()) dispatch();
}

void PhysicsWorld::dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may remove colliders, which appends their exits here; walk by index.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!e.forced && (!e.a->state_ || !e.b->state_)) continue;  // removed earlier in this dispatch
        deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::deliver(const Event& e) {
    switch (e.type) {
        case EventType::TriggerEnter:
        case EventType::TriggerStay:
        case EventType::TriggerExit:
            sendTrigger(e.type, *e.a, *e.b);
            sendTrigger(e.type, *e.b, *e.a);
            break;
        case EventType::CollisionEnter:
        case EventType::CollisionExit: {
            const ContactData* data = e.slot >= 0 ? &contacts_[static_cast<std::size_t>(e.slot)] : nullptr;
            sendCollision(e.type, *e.a, *e.b, data, false);
            sendCollision(e.type, *e.b, *e.a, data, true);
            break;
        }
    }
}

namespace {

// Calls fn on every live component of the collider's object and, if it differs, of its body's object.
template <class Fn>
void forEachReceiver(Collider& self, Fn&& fn) {
    Object& own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    Object* bodyObject = rb ? &rb->gameObject() : nullptr;
    for (Object* o : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!o) continue;
        // Index loop: a callback may add components to the object.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->isActiveAndEnabled()) fn(*c);
        }
    }
}

}  // namespace

void PhysicsWorld::sendTrigger(EventType type, Collider& self, Collider& other) {
    forEachReceiver(self, [&](Component& c) {
        if (type == EventType::TriggerEnter) c.OnTriggerEnter(other);
        else if (type == EventType::TriggerStay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    });
}

void PhysicsWorld::sendCollision(EventType type, Collider& self, Collider& other, const ContactData* data, bool flip) {
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = other.attachedRigidbody();
    if (data) {
        col.relativeVelocity = flip ? -data->relativeVelocity : data->relativeVelocity;
        col.contactCount = data->count;
        for (int k = 0; k < data->count; ++k) {
            ContactPoint p = data->points[static_cast<std::size_t>(k)];
            if (flip) p.normal = -p.normal;
            col.contacts[static_cast<std::size_t>(k)] = p;
        }
    }
    forEachReceiver(self, [&](Component& c) {
        if (type == EventType::CollisionEnter) c.OnCollisionEnter(col);
        else c.OnCollisionExit(col);
    });
}

}  // namespace sw
