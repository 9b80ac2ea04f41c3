// ResourceLibrary: the named resources (audio clips, sprites, materials, fonts) that scene files
// refer to by name. Owned by the program, registered on the world, and outlives every scene.
// Resources that are costly to make (synthesised sounds and pictures) can be added as a recipe that
// runs on the first lookup, so a run pays only for what its scenes use. Lookups may come from several
// threads (start-up makes what the first scene needs on workers): each recipe runs once, outside the
// library's lock, so a lookup of one resource never waits for another being made.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Resource.h"

namespace sw {

class ResourceLibrary : public WorldService {
public:
    // Adds a resource; a second one of the same type and name replaces nothing and is refused (returns nullptr).
    template <class T, class... Args>
    T* add(std::string name, Args&&... args) {
        auto made = std::make_unique<T>(name, std::forward<Args>(args)...);
        T* raw = made.get();
        return insert(std::move(made)) ? raw : nullptr;
    }
    // Adds a resource of type T that make builds, named name, on the first lookup; refused (false)
    // like add when the name is taken.
    template <class T>
    bool addLazy(std::string name, std::function<std::unique_ptr<T>()> make) {
        return insertLazy(std::string(T::kTypeName), std::move(name),
                          [make = std::move(make)]() -> std::unique_ptr<Resource> { return make(); });
    }
    // The resource of this type and name (made now if it was added lazily, or waited for while
    // another thread makes it), or nullptr.
    [[nodiscard]] Resource* find(std::string_view type, std::string_view name) const;
    template <class T>
    [[nodiscard]] T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(T::kTypeName, name));
    }
    // Every resource name of a type, sorted (for documentation and error messages).
    [[nodiscard]] std::vector<std::string> names(std::string_view type) const;

private:
    struct Entry {
        std::unique_ptr<Resource> made;
        std::function<std::unique_ptr<Resource>()> make;  // for a lazy entry not yet made
        std::unique_ptr<std::once_flag> once;             // runs make once, for a lazy entry
    };
    bool insert(std::unique_ptr<Resource> resource);
    bool insertLazy(std::string type, std::string name, std::function<std::unique_ptr<Resource>()> make);
    // Guards the map and each entry's made pointer; recipes run without it (see find).
    mutable std::mutex lock_;
    mutable std::map<std::pair<std::string, std::string>, Entry, std::less<>> resources_;
};

}  // namespace sw
