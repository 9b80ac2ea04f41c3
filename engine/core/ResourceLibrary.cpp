#include "engine/core/ResourceLibrary.h"

namespace sw {

bool ResourceLibrary::insert(std::unique_ptr<Resource> resource) {
    auto key = std::make_pair(std::string(resource->resourceType()), resource->name());
    if (resources_.count(key)) return false;
    resources_.emplace(std::move(key), std::move(resource));
    return true;
}

Resource* ResourceLibrary::find(std::string_view type, std::string_view name) const {
    auto it = resources_.find(std::make_pair(std::string(type), std::string(name)));
    return it == resources_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ResourceLibrary::names(std::string_view type) const {
    std::vector<std::string> out;
    for (const auto& [key, res] : resources_)
        if (key.first == type) out.push_back(key.second);
    return out;
}

}  // namespace sw
