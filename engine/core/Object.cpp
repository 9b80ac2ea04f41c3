/*
 * Keeps the object tree and the life cycle of its components in step. Changes of the active flag
 * or the parent end in refreshActive, which carries the effective state down the tree and lets
 * syncComponent decide which callbacks are due. Those callbacks may edit the same tree, so the
 * walks go by index and compare childrenChanges_ to notice edits. Changes to the tree, tags or
 * active state are also reported to the world through noteHierarchyChange. Destruction comes in
 * two steps: teardown runs the last callbacks and expires the life tokens, and the destructor
 * frees the memory.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sw {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), casts_(&scene.casts_), transform_(*this), name_(std::move(name)) {}

Object::~Object() {
    // Expire first, so references to this object already read empty while its children and
    // components are being destroyed.
    life_.expire();
    children_.clear();
    components_.clear();
}

World& Object::world() const { return scene_->world(); }

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    world().noteHierarchyChange();  // lookups by tag are answered from what they found last
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Under an inactive parent, setActive(true) changes only activeSelf_: the effective state
    // stays false and the walk ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world().noteHierarchyChange();
    // The callbacks below may add components or children, reparent, reorder, destroy or deactivate
    // anything, this object included; so every step reads the live lists and the live state.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // All components are relisted before the second loop runs the first callback, so no
        // callback sees a half-updated listing of this object's components.
        Component& c = *components_[i];
        if (!c.destroyRequested_) scene_->setListed(c, activeInHierarchy_);
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!activeInHierarchy_) world().sequences().stopAll(c);
        if (!scene_->batching()) syncComponent(c);
    }
    // After an edit of the children, start over: children already brought up to date return at once.
    for (std::size_t i = 0; i < children_.size();) {
        // If the child at index 2 moves a sibling in its OnEnable, the counter goes from, say, 3
        // to 4 and the walk resumes at 0.
        const std::uint64_t before = childrenChanges_;
        children_[i]->refreshActive(activeInHierarchy_);
        i = childrenChanges_ == before ? i + 1 : 0;
    }
}

void Object::syncComponent(Component& c) {
    if (c.destroyRequested_ || scene_->batching()) return;
    if (activeInHierarchy_ && !c.awoken_) {
        // Each flag is set before its callback, so a nested call cannot run the callback twice. If
        // Awake deactivates the object, shouldRun is worked out afterwards as false and OnEnable
        // is skipped. A disabled component on an active object still gets Awake.
        c.awoken_ = true;
        c.Awake();
    }
    const bool shouldRun = c.enabled_ && activeInHierarchy_;
    if (shouldRun && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!shouldRun && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

Component& Object::attach(std::unique_ptr<Component> component) {
    assert(component && "adding a null component");
    Component& c = *component;
    // The owner and the list entry must be in place before syncComponent, because Awake may
    // already use the object or look up its components. On an inactive object, Awake waits until
    // refreshActive finds it active.
    c.object_ = this;
    components_.push_back(std::move(component));
    world().noteHierarchyChange();
    scene_->registerComponent(c);
    syncComponent(c);
    return c;
}

Component* Object::getComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyRequested_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

std::string Object::path() const {
    std::string out = name_;
    for (const Object* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // The first child with a matching name is taken and there is no going back: with two
        // children "Crane", "Crane/Boom" is looked for only under the first. An empty path gives
        // this object itself.
        for (const auto& child : at->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object& Object::createChild(std::string name) { return scene_->createObject(std::move(name), this); }

void Object::setParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (const Object* p = newParent; p; p = p->parent_)
        assert(p != this && "an object cannot become its own descendant");
    assert((!newParent || &newParent->scene() == scene_) && "parents must be in the same scene");

    // Read the world pose before relinking; afterwards it would be worked out from the new parent.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(oldList.begin(), oldList.end(), [this](const auto& o) { return o.get() == this; });
    assert(it != oldList.end() && "object missing from its parent's list");
    std::unique_ptr<Object> self = std::move(*it);
    oldList.erase(it);
    world().noteHierarchyChange();
    if (parent_) ++parent_->childrenChanges_;
    auto& newList = newParent ? newParent->children_ : scene_->roots_;
    newList.push_back(std::move(self));
    if (newParent) ++newParent->childrenChanges_;
    parent_ = newParent;
    transform_.markWorldDirty();

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. An axis where the
        // parent's scale is 0 cannot be divided, so it takes the world value.
        transform_.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    // Comes last because it can run callbacks, which must find the new links and pose complete.
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool Object::comesBefore(const Object& other) const {
    assert(other.scene_ == scene_ && "hierarchy order is defined within one scene");
    auto depthOf = [](const Object* o) {
        int depth = 0;
        for (; o->parent_; o = o->parent_) ++depth;
        return depth;
    };
    const Object* a = this;
    const Object* b = &other;
    int da = depthOf(a), db = depthOf(b);
    // Lift the deeper object until both are level, then lift both until they share a parent. For
    // "A/B/C" and "A/D" the depths are 2 and 1, so C is lifted to B, and B and D are compared as
    // siblings under A. Two different roots meet at a null parent and compare by their place in
    // the scene.
    for (; da > db; --da) a = a->parent_;
    for (; db > da; --db) b = b->parent_;
    if (a == b) return depthOf(this) < depthOf(&other);  // one is the other's ancestor (or itself)
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    return a->siblingIndex() < b->siblingIndex();
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<Object> self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    world().noteHierarchyChange();
    // The index counts places after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D.
    list.insert(list.begin() + to, std::move(self));
    if (parent_) ++parent_->childrenChanges_;
}

void Object::destroy() { scene_->requestDestroy(*this); }

void Object::teardown() {
    world().noteHierarchyChange();
    // Callbacks may add components or children here too: walk by index, and start the children over
    // after an edit (a child torn down already is passed over quickly).
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.life_.watch().expired()) continue;  // torn down on its own earlier in this flush
        // Marked before the callbacks, so syncComponent passes over this component and a callback
        // that toggles the object cannot enable it again.
        c.destroyRequested_ = true;
        scene_->setListed(c, false);
        world().sequences().stopAll(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
    }
    for (std::size_t i = 0; i < children_.size();) {
        const std::uint64_t before = childrenChanges_;
        children_[i]->teardown();
        i = childrenChanges_ == before ? i + 1 : 0;
    }
    // Tokens expire only after the callbacks above, so references to this object and its
    // components still work inside OnDisable and OnDestroy. The expired tokens also make a
    // repeated teardown skip components already handled.
    for (const auto& c : components_) c->life_.expire();
    life_.expire();
}

}  // namespace sw
