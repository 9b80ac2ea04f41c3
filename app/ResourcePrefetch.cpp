/*
 * Finds the resources a scene plan names and makes them ahead of use on other threads.
 * resourcesNamedBy turns the plan into a list without duplicates; bakeFonts picks the fonts from
 * such a list, and ResourcePrefetch looks its entries up in the library from several workers. The
 * workers share one atomic index, so no entry is taken twice.
 */
#include "app/ResourcePrefetch.h"

#include <algorithm>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ScenePlan.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiSystem.h"

namespace sw::app {

namespace {

constexpr int kMaxPrefetchThreads = 3;

class NameCollector {
public:
    // Values that are not strings name nothing and are skipped. A repeated type and name keeps its
    // first position.
    void add(std::string_view type, const Json& name) {
        if (!name.is_string()) return;
        ResourceName entry{std::string(type), name.get<std::string>()};
        if (std::find(names_.begin(), names_.end(), entry) == names_.end()) names_.push_back(std::move(entry));
    }
    void add(const PlannedValue& v) {
        if (!v.field || !v.json) return;
        const FieldType& type = v.field->type;
        if (type.kind == FieldKind::Resource) {
            add(type.refType, *v.json);
        } else if (type.kind == FieldKind::List && type.element && type.element->kind == FieldKind::Resource &&
                   v.json->is_array()) {
            for (const Json& item : *v.json) add(type.element->refType, item);
        }
    }
    std::vector<ResourceName> take() { return std::move(names_); }
    [[nodiscard]] const std::vector<ResourceName>& names() const { return names_; }

private:
    std::vector<ResourceName> names_;
};

}  // namespace

std::vector<ResourceName> resourcesNamedBy(const ScenePlan& plan, const ResourceLibrary& library) {
    NameCollector named;
    for (const PlannedObject& o : plan.objects)
        for (const PlannedComponent& c : o.components)
            for (const PlannedValue& v : c.values) named.add(v);
    for (const PlannedOverride& o : plan.overrides) named.add(o.value);
    // Materials are made at once, but the pictures they name are painted on first use, when the
    // first frame draws them.
    std::vector<std::string> pictures;
    // Pictures are gathered in a list of their own because adding to named inside this loop could
    // reallocate the vector being walked.
    for (const ResourceName& r : named.names()) {
        if (r.type != Material::kTypeName) continue;
        if (const Material* m = library.find<Material>(r.name))
            for (const std::string* picture : {&m->textureName, &m->normalMapName})
                if (!picture->empty()) pictures.push_back(*picture);
    }
    for (const std::string& picture : pictures) named.add(Sprite::kTypeName, Json(picture));
    return named.take();
}

std::vector<BakingFont> bakeFonts(const std::vector<ResourceName>& names, const ResourceLibrary& library,
                                  const Font* defaultFont) {
    // The default font is always first, even when null; a null one is baked from the UI's default
    // font path. The search below keeps a font named twice from being baked twice.
    std::vector<const Font*> fonts{defaultFont};
    for (const ResourceName& r : names)
        if (r.type == Font::kTypeName)
            if (const Font* f = library.find<Font>(r.name); f && std::find(fonts.begin(), fonts.end(), f) == fonts.end())
                fonts.push_back(f);
    std::vector<BakingFont> baking;
    for (const Font* font : fonts) {
        const std::string path = font ? font->path() : std::string(UiSystem::kDefaultFontPath);
        // The task captures the path by value, so it does not depend on the font or on this loop's
        // variables.
        baking.push_back({font, std::async(std::launch::async, [path] {
                              auto atlas = std::make_unique<FontAtlas>();
                              std::string ignored;  // a font that does not load is loaded again, and reported, on first use
                              atlas->load(path, ignored);
                              return atlas;
                          })});
    }
    return baking;
}

ResourcePrefetch::ResourcePrefetch(const ResourceLibrary& library, std::vector<ResourceName> names, int threads)
    : library_(library), names_(std::move(names)) {
    // No more workers than names: 3 threads for 2 names gives 2. With no names the count is still
    // 1, but the loop starts none.
    const int count = std::max(1, std::min(threads, static_cast<int>(names_.size())));
    workers_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count && !names_.empty(); ++i) workers_.emplace_back([this] { work(); });
}

ResourcePrefetch::~ResourcePrefetch() {
    // Set before joining, so that each worker finishes its current lookup and takes no other.
    // Destroying a thread that is still joinable would end the program.
    stop_ = true;
    wait();
}

void ResourcePrefetch::wait() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

int ResourcePrefetch::defaultThreads() {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the number is unknown; that gives -1, raised to 1.
    // Eight processors give 7, cut to 3.
    return std::clamp(processors - 1, 1, kMaxPrefetchThreads);
}

void ResourcePrefetch::work() {
    // The atomic increment hands each index to one worker. Workers run past the end by design:
    // each leaves on its first index that is out of range.
    for (std::size_t i = next_++; i < names_.size() && !stop_; i = next_++) {
        const ResourceName& r = names_[i];
        const Resource* made = library_.find(r.type, r.name);
        // The cast gives null both for a failed lookup and for a resource that is not a mesh, so
        // neither needs a check of its own.
        if (const auto* mesh = dynamic_cast<const Mesh*>(made)) static_cast<void>(mesh->lod(0));
    }
}

}  // namespace sw::app
