// ResourcePrefetch: makes the resources a scene plan names on worker threads while the program does
// other start-up work (the window and the driver opening), so the scene's load and its first frame
// find them made: pictures read from the cache or painted, sounds synthesised. What is made is what
// a lookup would make; a lookup of a resource still being made waits for it.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sw {

class Font;
class FontAtlas;
class ResourceLibrary;
struct ScenePlan;

namespace app {

struct ResourceName {
    std::string type;
    std::string name;
    bool operator==(const ResourceName&) const = default;
};

// The resources a plan's fields and overrides name (lists included), followed by the pictures of the
// materials among them, each once, in the order the plan names them.
[[nodiscard]] std::vector<ResourceName> resourcesNamedBy(const ScenePlan& plan, const ResourceLibrary& library);

// A font's atlas being baked on a thread, for UiSystem::adoptFontAtlas.
struct BakingFont {
    const Font* font = nullptr;
    std::future<std::unique_ptr<FontAtlas>> atlas;
};

// Starts baking the atlases of defaultFont and of the fonts among names, each on a thread of its own.
[[nodiscard]] std::vector<BakingFont> bakeFonts(const std::vector<ResourceName>& names, const ResourceLibrary& library,
                                                const Font* defaultFont);

class ResourcePrefetch {
public:
    // Starts threads workers (at least one) that look up names in library in order (a mesh also
    // makes its levels of detail); library must outlive this.
    ResourcePrefetch(const ResourceLibrary& library, std::vector<ResourceName> names, int threads);
    // Starts no more lookups and waits for those under way.
    ~ResourcePrefetch();
    ResourcePrefetch(const ResourcePrefetch&) = delete;
    ResourcePrefetch& operator=(const ResourcePrefetch&) = delete;

    // Waits until every resource is made.
    void wait();

    // Worker threads for a start-up on this machine: the processors less the main thread, at most three.
    [[nodiscard]] static int defaultThreads();

private:
    void work();

    const ResourceLibrary& library_;
    std::vector<ResourceName> names_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace app
}  // namespace sw
