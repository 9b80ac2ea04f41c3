// Object: a named node of a scene with a tag, an active flag, one transform, components and
// children. Objects own their children and their components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCastCache.h"

namespace sw {

class Scene;
class World;

class Object {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates this object; components below it get OnEnable / OnDisable.
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] World& world() const;
    [[nodiscard]] Object* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Slash-separated path of names from the scene root, e.g. "Level0/Crane/Boom".
    [[nodiscard]] std::string path() const;
    // Descendant by slash-separated names, or nullptr.
    [[nodiscard]] Object* find(std::string_view path) const;

    // Creates an empty child object at the local origin.
    Object& createChild(std::string name);
    // Moves this object under newParent (nullptr: the scene root); keeps the world pose if asked.
    void setParent(Object* newParent, bool worldPositionStays = true);
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    // True when this object comes before other in a depth-first walk of their scene (a parent before
    // its children, siblings in order). Both must be in the same scene.
    [[nodiscard]] bool comesBefore(const Object& other) const;

    // Adds a component of type T; Awake and OnEnable run now if the object is active.
    template <class T>
    T& addComponent() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Adds a component made elsewhere (by the type registry, for example).
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    // First component of type T on this object, or nullptr.
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = casts_->cast<T>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = casts_->cast<T>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    // First component of type T on this object or below it (depth first), or nullptr.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // First component whose registered type name is typeName, or nullptr.
    [[nodiscard]] Component* getComponentByTypeName(std::string_view typeName) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys this object and everything below it at the end of the frame.
    void destroy();
    [[nodiscard]] bool destroyRequested() const { return destroyRequested_; }

    [[nodiscard]] std::weak_ptr<char> lifeWatch() const { return life_.watch(); }

private:
    friend class Scene;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    // Awake / OnEnable / OnDisable for one component after a change of its effective state.
    void syncComponent(Component& c);
    // Runs OnDisable / OnDestroy below this object and marks everything dead; memory goes with the owner.
    void teardown();

    // What the per-frame walks read (state, then the transform) comes first, to share cache lines.
    Scene* scene_;
    TypeCastCache* casts_;  // the scene's
    Object* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
    std::uint64_t childrenChanges_ = 0;  // grows whenever children_ changes, so walks notice edits
    LifeToken life_;
};

}  // namespace sw
