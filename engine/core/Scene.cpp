#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"

namespace sw {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)), serial_(world.newSceneSerial()) {}

Scene::~Scene() {
    unloading_ = true;
    world_->noteHierarchyChange();
    // Teardown leaves the lists alone (lookups skip what it marks destroyed): taking thousands of
    // components off sorted lists one by one would cost more than the unload itself.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->teardown();
    for (const auto& index : typeIndexes_) index->list.clear();
    all_.clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    roots_.clear();
    // Extensions go last: components release what they hold in them in OnDisable / OnDestroy.
    extensions_.clear();
}

Object& Scene::createObject(std::string name, Object* parent) {
    auto made = std::make_unique<Object>(*this, std::move(name));
    Object& obj = *made;
    world_->noteHierarchyChange();
    if (parent) {
        assert(&parent->scene() == this && "parent belongs to another scene");
        obj.parent_ = parent;
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(made));
        ++parent->childrenChanges_;
    } else {
        roots_.push_back(std::move(made));
    }
    return obj;
}

Object* Scene::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->name() == first) {
            if (slash == std::string_view::npos) return root.get();
            if (Object* found = root->find(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

namespace {

Object* findTagged(const std::vector<std::unique_ptr<Object>>& list, std::string_view tag) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->compareTag(tag)) return o.get();
        if (Object* found = findTagged(o->children(), tag)) return found;
    }
    return nullptr;
}

void collectTagged(const std::vector<std::unique_ptr<Object>>& list, std::string_view tag, std::vector<Object*>& out) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->compareTag(tag)) out.push_back(o.get());
        collectTagged(o->children(), tag, out);
    }
}

}  // namespace

Object* Scene::findWithTag(std::string_view tag) const { return findTagged(roots_, tag); }

void Scene::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const { collectTagged(roots_, tag, out); }

const ComponentList& Scene::addTypeIndex(const void* key, bool (*matches)(const Component&)) const {
    if (typeIndexes_.size() >= kMaxTypeIndexes) {
        // A programmer error, and one a release build must not run past (the bit would not fit).
        std::fprintf(stderr, "sitework: more than %zu component types looked up in scene '%s'\n", kMaxTypeIndexes,
                     name_.c_str());
        std::abort();
    }
    const std::uint64_t bit = std::uint64_t{1} << typeIndexes_.size();
    auto index = std::make_unique<TypeIndex>(TypeIndex{key, matches, {}});
    for (Component* c : all_)
        if (matches(*c)) {
            c->typeIndexMask_ |= bit;
            if (c->listed_) index->list.insert(*c);
        }
    typeIndexes_.push_back(std::move(index));
    return typeIndexes_.back()->list;
}

void Scene::registerComponent(Component& c) {
    c.serial_ = nextSerial_++;
    for (std::size_t i = 0; i < typeIndexes_.size(); ++i)
        if (typeIndexes_[i]->matches(c)) c.typeIndexMask_ |= std::uint64_t{1} << i;
    all_.push_back(&c);
    if (batching()) pendingAwake_.push_back(&c);
    setListed(c, c.gameObject().activeInHierarchy());
}

void Scene::setListed(Component& c, bool listed) {
    if (c.listed_ == listed || unloading_) return;
    c.listed_ = listed;
    auto apply = [&c, listed](ComponentList& list) {
        if (listed) list.insert(c);
        else list.erase(c);
    };
    const std::uint32_t mask = c.callbackMask();
    if (mask & kCallsUpdate) apply(updates_);
    if (mask & kCallsLateUpdate) apply(lateUpdates_);
    if (mask & kCallsFixedUpdate) apply(fixedUpdates_);
    if ((mask & kFrameCallbacks) != 0 && !c.started_) apply(pendingStart_);
    for (std::uint64_t bits = c.typeIndexMask_; bits != 0; bits &= bits - 1)
        apply(typeIndexes_[static_cast<std::size_t>(std::countr_zero(bits))]->list);
}

void Scene::endBatch() {
    assert(batchDepth_ > 0 && "endBatch without beginBatch");
    if (--batchDepth_ > 0) return;
    // Components added by an Awake inside this loop sync themselves, as the batch is closed now.
    std::vector<Component*> waiting;
    waiting.swap(pendingAwake_);
    for (Component* c : waiting)
        if (!c->destroyRequested_) c->gameObject().syncComponent(*c);
}

void Scene::requestDestroy(Object& o) {
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    world_->noteHierarchyChange();
    destroyObjects_.push_back(&o);
}

void Scene::requestDestroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    world_->noteHierarchyChange();
    setListed(c, false);
    destroyComponents_.push_back(&c);
}

// The frame steps visit only components added before the step began, as a component added during
// a step has not started yet.
void Scene::runFixedUpdate() {
    fixedUpdates_.visit(nextSerial_, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.FixedUpdate();
    });
}

void Scene::runStart() {
    // Start may add components; they are started in this same pass, before their first Update.
    pendingStart_.visit(kNoSerialLimit, [this](Component& c) {
        if (!c.isActiveAndEnabled()) return;
        c.started_ = true;
        pendingStart_.erase(c);
        if (c.callbackMask() & kCallsStart) c.Start();
    });
}

void Scene::runUpdate() {
    updates_.visit(nextSerial_, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.Update();
    });
}

void Scene::runLateUpdate() {
    lateUpdates_.visit(nextSerial_, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.LateUpdate();
    });
}

void Scene::runExtensions(FramePhase phase) {
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i].extension->onFramePhase(phase, *world_);
}

void Scene::flushDestroys() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return;
    world_->noteHierarchyChange();
    std::vector<Object*> objects;
    std::vector<Component*> comps;
    objects.swap(destroyObjects_);
    comps.swap(destroyComponents_);

    for (Component* c : comps) {
        world_->sequences().stopAll(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->life_.expire();
    }
    for (Object* o : objects) o->teardown();

    auto gone = [](const Component* c) { return c->destroyRequested_; };
    std::erase_if(all_, gone);
    std::erase_if(pendingAwake_, gone);

    for (Component* c : comps) {
        auto& owned = c->gameObject().components_;
        std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Destroys asked for by the callbacks above wait for the next flush; drop those of what this flush
    // tore down, as it is freed below.
    std::erase_if(destroyComponents_, [](const Component* c) { return c->life_.watch().expired(); });
    std::erase_if(destroyObjects_, [](const Object* o) { return o->life_.watch().expired(); });
    // Decide what to free while everything is still alive: an object goes with its ancestor when both
    // were destroyed, and freeing the ancestor first would leave the descendant's entry dangling.
    std::erase_if(objects, [](const Object* o) {
        for (const Object* p = o->parent_; p; p = p->parent_)
            if (p->destroyRequested_) return true;
        return false;
    });
    for (Object* o : objects) {
        Object* parent = o->parent_;
        auto& list = parent ? parent->children_ : roots_;
        std::erase_if(list, [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
        if (parent) ++parent->childrenChanges_;
    }
}

}  // namespace sw
