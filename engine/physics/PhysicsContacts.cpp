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

namespace {

// The colliders a manifold point joins, and whether the lower registration comes second.
struct PointPair {
    Collider* c0 = nullptr;
    Collider* c1 = nullptr;
};

// Whether every point of a manifold joins the same two colliders (no side is a compound of several).
bool singleShapes(const btPersistentManifold& m) {
    const auto single = [](const CollisionOwner& o) { return o.kind != OwnerKind::Body || o.body->children.size() <= 1; };
    return single(ownerOf(m.getBody0())) && single(ownerOf(m.getBody1()));
}

PointPair pointPair(const btPersistentManifold& m, const btManifoldPoint& pt, bool simple) {
    return {colliderBehind(m.getBody0(), simple ? -1 : pt.m_index0), colliderBehind(m.getBody1(), simple ? -1 : pt.m_index1)};
}

}  // namespace

void PhysicsWorld::collectContacts() {
    nextPairs_.clear();
    contacts_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    // Only which colliders touch is collected here; a collision's points are read when it enters.
    const auto add = [this](Collider* c0, Collider* c1, const btPersistentManifold* m) {
        const bool swapped = c1->state_->serial < c0->state_->serial;
        Collider* a = swapped ? c1 : c0;
        Collider* b = swapped ? c0 : c1;
        if (!nextPairs_.empty() && nextPairs_.back().a == a && nextPairs_.back().b == b) {
            if (nextPairs_.back().manifold != m) nextPairs_.back().split = true;
            return;
        }
        nextPairs_.push_back(Pair{a, b, a->state_->serial, b->state_->serial, m, a->isTrigger() || b->isTrigger(), false});
    };
    for (int mi = 0; mi < manifolds; ++mi) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(mi);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Both sides asleep: the pair is as it was, and is kept from the last step below.
        if (!o0->isActive() && !o1->isActive()) continue;
        if (!reportable(ownerOf(o0), ownerOf(o1))) continue;
        const CollisionOwner& w0 = ownerOf(o0);
        const CollisionOwner& w1 = ownerOf(o1);
        if (w0.only && w1.only) {
            // Every point joins the same two colliders: one touching point is enough.
            int p = 0;
            while (p < count && manifold->getContactPoint(p).getDistance() > kTouchDistance) ++p;
            if (p == count || w0.only == w1.only) continue;
            const bool swapped = w1.onlySerial < w0.onlySerial;
            const CollisionOwner& a = swapped ? w1 : w0;
            const CollisionOwner& b = swapped ? w0 : w1;
            if (!nextPairs_.empty() && nextPairs_.back().a == a.only && nextPairs_.back().b == b.only) {
                if (nextPairs_.back().manifold != manifold) nextPairs_.back().split = true;
                continue;
            }
            nextPairs_.push_back(Pair{a.only, b.only, a.onlySerial, b.onlySerial, manifold, a.onlyTrigger || b.onlyTrigger, false});
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            const PointPair cp = pointPair(*manifold, pt, false);
            if (cp.c0 && cp.c1 && cp.c0 != cp.c1) add(cp.c0, cp.c1, manifold);
        }
    }
    std::sort(nextPairs_.begin(), nextPairs_.end());
    // Merge duplicates (a pair touching in several manifolds, or split by another pair in between).
    std::size_t out = 0;
    for (std::size_t i = 0; i < nextPairs_.size(); ++i) {
        if (out > 0 && nextPairs_[out - 1].same(nextPairs_[i])) {
            Pair& keep = nextPairs_[out - 1];
            keep.split = true;
            // The first manifold in the dispatcher's order leads, whichever the sort put first.
            if (nextPairs_[i].manifold->m_index1a < keep.manifold->m_index1a) keep.manifold = nextPairs_[i].manifold;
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
                fallingAsleep_.push_back(gone);
                continue;
            }
            if (heard(gone)) events_.push_back(Event{gone.trigger ? EventType::TriggerExit : EventType::CollisionExit, gone.a, gone.b, -1, false});
        } else if (i == before.size() || nextPairs_[j] < before[i]) {
            const Pair& fresh = nextPairs_[j++];
            // A pair kept asleep whose waking went unnoticed is still the same contact.
            const auto asleep = std::lower_bound(sleepingPairs_.begin(), sleepingPairs_.end(), fresh);
            if (asleep != sleepingPairs_.end() && asleep->same(fresh)) {
                sleepingPairs_.erase(asleep);
                if (fresh.trigger && heard(fresh)) events_.push_back(Event{EventType::TriggerStay, fresh.a, fresh.b, -1, false});
                continue;
            }
            if (!heard(fresh)) continue;
            if (fresh.trigger) events_.push_back(Event{EventType::TriggerEnter, fresh.a, fresh.b, -1, false});
            else events_.push_back(Event{EventType::CollisionEnter, fresh.a, fresh.b, contactDataFor(fresh), false});
        } else {
            const Pair& kept = nextPairs_[j++];
            ++i;
            if (kept.trigger && heard(kept)) events_.push_back(Event{EventType::TriggerStay, kept.a, kept.b, -1, false});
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

int PhysicsWorld::contactDataFor(const Pair& p) {
    const int slot = static_cast<int>(contacts_.size());
    ContactData& data = contacts_.emplace_back();
    gatherPoints(*p.manifold, p, data, true);
    if (!p.split) return slot;
    // The pair touches in other manifolds too: their points follow, in the dispatcher's order.
    const int manifolds = dispatcher_->getNumManifolds();
    for (int mi = 0; mi < manifolds; ++mi) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(mi);
        if (m != p.manifold) gatherPoints(*m, p, data, false);
    }
    return slot;
}

void PhysicsWorld::gatherPoints(const btPersistentManifold& m, const Pair& p, ContactData& data, bool first) const {
    const bool simple = singleShapes(m);
    for (int k = 0; k < m.getNumContacts() && data.count < static_cast<int>(data.points.size()); ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        if (pt.getDistance() > kTouchDistance) continue;
        const PointPair cp = pointPair(m, pt, simple);
        const bool swapped = cp.c0 == p.b && cp.c1 == p.a;
        if (!swapped && !(cp.c0 == p.a && cp.c1 == p.b)) continue;
        const btVector3 point = pt.getPositionWorldOnB();
        if (first && data.count == 0) {
            // Velocities from before the step: after it the solver has already stopped the bodies.
            const auto preStep = [this, &point](const btCollisionObject* o) {
                const CollisionOwner& owner = ownerOf(o);
                if (owner.kind != OwnerKind::Body) return btVector3(0, 0, 0);
                const BodyState& bs = *owner.body;
                if (bs.preStepStamp != stepCount_) return btVector3(0, 0, 0);
                return bs.preStepLinear + bs.preStepAngular.cross(point - bs.body->getCenterOfMassPosition());
            };
            data.relativeVelocity = toSw(preStep(swapped ? m.getBody1() : m.getBody0()) - preStep(swapped ? m.getBody0() : m.getBody1()));
        }
        // The library's normal points from body 1 toward body 0.
        const Vec3 n = toSw(pt.m_normalWorldOnB);
        data.points[static_cast<std::size_t>(data.count++)] = {toSw(point), swapped ? -n : n, pt.getDistance()};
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
void forEachReceiver(Collider& self, Rigidbody* rb, Fn&& fn) {
    Object& own = self.gameObject();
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

namespace {

// The contact callbacks the components of o override, read again only when its components changed.
std::uint32_t receiverMask(ReceiverCache& cache, const Object& o) {
    const auto& comps = o.components();
    const std::uint64_t newest = comps.empty() ? 0 : comps.back()->serial();
    if (cache.object == &o && cache.count == comps.size() && cache.newest == newest) return cache.mask;
    std::uint32_t mask = 0;
    for (const auto& c : comps) mask |= c->callbackMask();
    cache = {&o, comps.size(), newest, mask};
    return mask;
}

}  // namespace

bool PhysicsWorld::heard(const Pair& p) {
    const std::uint32_t callbacks = p.trigger ? kCallsTriggerEvents : kCallsCollisionEvents;
    return receives(*p.a, bodyOf(*p.a), callbacks) || receives(*p.b, bodyOf(*p.b), callbacks);
}

bool PhysicsWorld::receives(Collider& self, Rigidbody* rb, std::uint32_t callbacks) {
    ColliderState* cs = self.state_;
    if (!cs) return true;  // an exit after removal: delivered as it is
    std::uint32_t mask = receiverMask(cs->ownReceivers, self.gameObject());
    if (rb && &rb->gameObject() != &self.gameObject()) mask |= receiverMask(cs->bodyReceivers, rb->gameObject());
    return (mask & callbacks) != 0;
}

Rigidbody* PhysicsWorld::bodyOf(const Collider& c) {
    const ColliderState* cs = c.state_;
    if (!cs || cs->dirty) return c.attachedRigidbody();
    if (!cs->body) return nullptr;
    Rigidbody* rb = cs->body->rigidbody;
    return rb->isActiveAndEnabled() ? rb : c.attachedRigidbody();
}

void PhysicsWorld::sendTrigger(EventType type, Collider& self, Collider& other) {
    Rigidbody* rb = bodyOf(self);
    if (!receives(self, rb, kCallsTriggerEvents)) return;
    forEachReceiver(self, rb, [&](Component& c) {
        if (type == EventType::TriggerEnter) c.OnTriggerEnter(other);
        else if (type == EventType::TriggerStay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    });
}

void PhysicsWorld::sendCollision(EventType type, Collider& self, Collider& other, const ContactData* data, bool flip) {
    Rigidbody* rb = bodyOf(self);
    if (!receives(self, rb, kCallsCollisionEvents)) return;
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = bodyOf(other);
    if (data) {
        col.relativeVelocity = flip ? -data->relativeVelocity : data->relativeVelocity;
        col.contactCount = data->count;
        for (int k = 0; k < data->count; ++k) {
            ContactPoint p = data->points[static_cast<std::size_t>(k)];
            if (flip) p.normal = -p.normal;
            col.contacts[static_cast<std::size_t>(k)] = p;
        }
    }
    forEachReceiver(self, rb, [&](Component& c) {
        if (type == EventType::CollisionEnter) c.OnCollisionEnter(col);
        else c.OnCollisionExit(col);
    });
}

}  // namespace sw
