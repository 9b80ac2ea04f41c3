#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace sw {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() {
    unloading_ = true;
    for (const auto& root : roots_) root->teardown();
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
    if (parent) {
        assert(&parent->scene() == this && "parent belongs to another scene");
        obj.parent_ = parent;
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(made));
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

void Scene::registerComponent(Component& c) {
    all_.push_back(&c);
    const std::uint32_t mask = c.callbackMask();
    if (mask & kCallsUpdate) updates_.push_back(&c);
    if (mask & kCallsLateUpdate) lateUpdates_.push_back(&c);
    if (mask & kCallsFixedUpdate) fixedUpdates_.push_back(&c);
    if (mask != 0) pendingStart_.push_back(&c);
    if (batching()) pendingAwake_.push_back(&c);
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
    destroyObjects_.push_back(&o);
}

void Scene::requestDestroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponents_.push_back(&c);
}

void Scene::runFixedUpdate() {
    for (std::size_t i = 0, n = fixedUpdates_.size(); i < n; ++i) {
        Component* c = fixedUpdates_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
}

void Scene::runStart() {
    bool any = false;
    // Start may add components; they are started in this same pass, before their first Update.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        pendingStart_[i] = nullptr;
        any = true;
        if (c->callbackMask() & kCallsStart) c->Start();
    }
    if (any) std::erase(pendingStart_, nullptr);
}

void Scene::runUpdate() {
    for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::runLateUpdate() {
    for (std::size_t i = 0, n = lateUpdates_.size(); i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::runExtensions(FramePhase phase) {
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i].extension->onFramePhase(phase, *world_);
}

void Scene::compactList(std::vector<Component*>& list) {
    std::erase_if(list, [](Component* c) { return c == nullptr || c->destroyRequested_; });
}

void Scene::flushDestroys() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return;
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

    for (auto* list : {&all_, &updates_, &lateUpdates_, &fixedUpdates_, &pendingStart_, &pendingAwake_})
        compactList(*list);

    for (Component* c : comps) {
        auto& owned = c->gameObject().components_;
        std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : objects) {
        bool ancestorGoes = false;
        for (const Object* p = o->parent_; p; p = p->parent_) ancestorGoes |= p->destroyRequested_;
        if (ancestorGoes) continue;  // freed with its ancestor
        auto& list = o->parent_ ? o->parent_->children_ : roots_;
        std::erase_if(list, [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
    }
}

}  // namespace sw
