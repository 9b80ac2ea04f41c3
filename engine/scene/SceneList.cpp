/*
 * Keeps scenes in a vector whose positions are the build indices. Names stay unique because add
 * updates an existing entry instead of appending. Lookups scan linearly, and the pointers they
 * return can dangle after a later append.
 */
#include "engine/scene/SceneList.h"

namespace sw {

SceneList SceneList::build(const std::filesystem::path& contentDir, const std::vector<std::string>& names) {
    SceneList list;
    // A repeated name keeps its first position: A, B, A yields A at 0 and B at 1.
    for (const std::string& name : names) list.add(name, contentDir / "scenes" / (name + ".json"));
    return list;
}

void SceneList::add(std::string name, std::filesystem::path file) {
    for (Entry& e : entries_)
        if (e.name == name) {
            // Only the file changes, so existing build indices stay valid.
            e.file = std::move(file);
            return;
        }
    entries_.push_back({std::move(name), std::move(file)});
}

const SceneList::Entry* SceneList::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneList::Entry* SceneList::at(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

std::optional<int> SceneList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace sw
