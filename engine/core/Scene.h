// Scene: the objects of one loaded scene file, the frame lists of their components, and the
// scene's engine extensions (such as its physics world).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"

namespace sw {

class World;

class Scene {
public:
    Scene(World& world, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Unloads: every component gets OnDisable and OnDestroy, then objects and extensions go.
    ~Scene();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] World& world() const { return *world_; }
    // Unique among the scenes its world ever made: tells a reloaded scene from the one before it.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // Creates an object at the root (or under parent), active, at the local origin.
    Object& createObject(std::string name, Object* parent = nullptr);
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Object by slash-separated path from the scene root, or nullptr.
    [[nodiscard]] Object* find(std::string_view path) const;
    // First active object with this tag, or nullptr.
    [[nodiscard]] Object* findWithTag(std::string_view tag) const;
    // Appends every active object with this tag, in hierarchy order.
    void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    // First component of type T on an active object, in creation order, or nullptr.
    template <class T>
    [[nodiscard]] T* findFirst() const {
        for (Component* c : activeOfType<T>().items())
            if (!c->destroyRequested_) return static_cast<T*>(c);
        return nullptr;
    }
    // Calls fn(T&) for every component of type T on an active object, in creation order. Components
    // that fn activates ahead of the one it is given are visited too.
    template <class T, class Fn>
    void forEachActive(Fn&& fn) const {
        activeOfType<T>().visit(kNoSerialLimit, [&fn](Component& c) {
            if (!c.destroyRequested_) fn(static_cast<T&>(c));
        });
    }
    // The components of type T (or derived from it) on active objects, in creation order; the list is
    // made on first use and kept up to date from then on.
    template <class T>
    [[nodiscard]] const ComponentList& activeOfType() const {
        for (const auto& index : typeIndexes_)
            if (index->key == typeKey<T>()) return index->list;
        return addTypeIndex(typeKey<T>(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    // Every live component, in creation order.
    [[nodiscard]] const std::vector<Component*>& components() const { return all_; }

    // The scene's extension of type T, made on first use.
    template <class T>
    T& extension() {
        if (T* found = findExtension<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        extensions_.push_back({typeKey<T>(), std::move(made)});
        return ref;
    }
    template <class T>
    [[nodiscard]] T* findExtension() const {
        for (const auto& e : extensions_)
            if (e.key == typeKey<T>()) return static_cast<T*>(e.extension.get());
        return nullptr;
    }

    // While a batch is open, new components wait for Awake / OnEnable until the batch closes, so a
    // loader can set every field and reference first. Batches nest.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // Frame steps, called by the world in its fixed order.
    void runFixedUpdate();
    void runStart();
    void runUpdate();
    void runLateUpdate();
    void runExtensions(FramePhase phase);
    // Destroys what was marked for destruction during the frame.
    void flushDestroys();

private:
    friend class Object;
    friend class Component;

    static constexpr std::uint64_t kNoSerialLimit = ~std::uint64_t{0};
    static constexpr std::size_t kMaxTypeIndexes = 64;  // one bit each in Component::typeIndexMask_

    // The active components of one looked-up type.
    struct TypeIndex {
        const void* key;
        bool (*matches)(const Component&);
        ComponentList list;
    };
    struct ExtensionSlot {
        const void* key;
        std::unique_ptr<SceneExtension> extension;
    };
    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }

    const ComponentList& addTypeIndex(const void* key, bool (*matches)(const Component&)) const;
    void registerComponent(Component& c);
    // Puts c on (or takes it off) the frame lists and type indexes of active components.
    void setListed(Component& c, bool listed);
    void requestDestroy(Object& o);
    void requestDestroy(Component& c);
    [[nodiscard]] bool batching() const { return batchDepth_ > 0; }

    World* world_;
    std::string name_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> all_;
    // Frame lists: components of active objects whose type overrides the callback (pendingStart_:
    // those not yet started). Components of inactive objects cost nothing per frame.
    ComponentList updates_;
    ComponentList lateUpdates_;
    ComponentList fixedUpdates_;
    ComponentList pendingStart_;
    std::vector<Component*> pendingAwake_;
    // Made by the first lookup of each type; a cache, so const lookups may add one.
    mutable std::vector<std::unique_ptr<TypeIndex>> typeIndexes_;
    TypeCastCache casts_;  // for the objects' lookups by type
    std::uint64_t nextSerial_ = 0;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<ExtensionSlot> extensions_;
    int batchDepth_ = 0;
    bool listsDirty_ = false;
    bool unloading_ = false;
};

}  // namespace sw
