// ResourceLibrary: the named resources (audio clips, sprites, materials, fonts) that scene files
// refer to by name. Owned by the program, registered on the world, and outlives every scene.
#pragma once

#include <map>
#include <memory>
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
    // The resource of this type and name, or nullptr.
    [[nodiscard]] Resource* find(std::string_view type, std::string_view name) const;
    template <class T>
    [[nodiscard]] T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(T::kTypeName, name));
    }
    // Every resource name of a type, sorted (for documentation and error messages).
    [[nodiscard]] std::vector<std::string> names(std::string_view type) const;

private:
    bool insert(std::unique_ptr<Resource> resource);
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Resource>, std::less<>> resources_;
};

}  // namespace sw
