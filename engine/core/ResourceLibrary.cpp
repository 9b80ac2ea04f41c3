/*
 * Stores resources in one map keyed by type and name, either ready-made or as a recipe for the
 * first lookup to run. Both ways of adding refuse a taken key while holding the lock. A lookup
 * finds its entry under the lock, runs a pending recipe without it, then locks again to publish
 * and read the result.
 */
#include "engine/core/ResourceLibrary.h"

#include <cassert>

namespace sw {

bool ResourceLibrary::insert(std::unique_ptr<Resource> resource) {
    auto key = std::make_pair(std::string(resource->resourceType()), resource->name());
    const std::lock_guard guard(lock_);
    if (resources_.count(key)) return false;
    resources_.emplace(std::move(key), Entry{std::move(resource), {}, {}});
    return true;
}

bool ResourceLibrary::insertLazy(std::string type, std::string name, std::function<std::unique_ptr<Resource>()> make) {
    auto key = std::make_pair(std::move(type), std::move(name));
    const std::lock_guard guard(lock_);
    if (resources_.count(key)) return false;
    // A once_flag can't be moved, so it lives on the heap; having one marks the entry as lazy.
    resources_.emplace(std::move(key), Entry{{}, std::move(make), std::make_unique<std::once_flag>()});
    return true;
}

Resource* ResourceLibrary::find(std::string_view type, std::string_view name) const {
    Entry* e = nullptr;
    {
        const std::lock_guard guard(lock_);
        auto it = resources_.find(std::make_pair(std::string(type), std::string(name)));
        if (it == resources_.end()) return nullptr;
        e = &it->second;
        if (e->made || !e->once) return e->made.get();
    }
    // Entries are never removed and map nodes do not move, so e stays valid unlocked. The first
    // caller runs the recipe; others asking for the same resource wait here, not on the library.
    std::call_once(*e->once, [&] {
        // If the recipe throws, the flag stays unset and the next lookup tries again.
        std::unique_ptr<Resource> made = e->make();
        assert(made && made->resourceType() == type && made->name() == name &&
               "a lazy resource's recipe makes the resource it was added as");
        const std::lock_guard guard(lock_);
        e->made = std::move(made);
        e->make = nullptr;
    });
    const std::lock_guard guard(lock_);
    return e->made.get();
}

std::vector<std::string> ResourceLibrary::names(std::string_view type) const {
    std::vector<std::string> out;
    const std::lock_guard guard(lock_);
    // Keys sort by type, then name, so the names come out sorted, unmade lazy ones included.
    for (const auto& [key, entry] : resources_)
        if (key.first == type) out.push_back(key.second);
    return out;
}

}  // namespace sw
