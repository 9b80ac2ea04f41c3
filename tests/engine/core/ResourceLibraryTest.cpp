#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/core/ResourceLibrary.h"

namespace sw::test {
namespace {

class Tone : public Resource {
public:
    static constexpr std::string_view kTypeName = "Tone";
    using Resource::Resource;
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }
};

TEST(ResourceLibrary, LazyResourcesAreMadeOnFirstLookupOnly) {
    ResourceLibrary library;
    int made = 0;
    EXPECT_TRUE(library.addLazy<Tone>("beep", [&made] {
        ++made;
        return std::make_unique<Tone>("beep");
    }));
    EXPECT_EQ(library.names("Tone"), std::vector<std::string>{"beep"});  // listed before it is made
    EXPECT_EQ(made, 0);
    Tone* first = library.find<Tone>("beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.find<Tone>("beep"), first);
    EXPECT_EQ(made, 1);

    // A taken name is refused either way, and the first resource stays.
    EXPECT_FALSE(library.addLazy<Tone>("beep", [] { return std::make_unique<Tone>("beep"); }));
    EXPECT_EQ(library.add<Tone>("beep"), nullptr);
    EXPECT_EQ(library.find<Tone>("beep"), first);
    EXPECT_EQ(library.find<Tone>("boop"), nullptr);
}

// Start-up makes resources on worker threads while the main thread looks others up: a recipe runs
// once however many threads ask, and a slow one holds up only the lookups of its own resource.
TEST(ResourceLibrary, ARecipeRunsOnceAndHoldsUpOnlyItsOwnLookups) {
    ResourceLibrary library;
    library.add<Tone>("ready");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> slowMade{0};
    library.addLazy<Tone>("slow", [&] {
        ++slowMade;
        released.wait();
        return std::make_unique<Tone>("slow");
    });
    library.addLazy<Tone>("quick", [] { return std::make_unique<Tone>("quick"); });

    auto first = std::async(std::launch::async, [&] { return library.find<Tone>("slow"); });
    while (slowMade.load() == 0) std::this_thread::yield();
    auto second = std::async(std::launch::async, [&] { return library.find<Tone>("slow"); });
    auto others = std::async(std::launch::async, [&] {
        return library.find<Tone>("ready") && library.find<Tone>("quick") && library.names("Tone").size() == 3;
    });
    const bool othersDone = others.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(othersDone) << "a lookup of another resource waited for the slow recipe";
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the same resource was handed out before its recipe finished";
    release.set_value();
    Tone* slow = first.get();
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(second.get(), slow);
    EXPECT_EQ(slowMade.load(), 1);
    EXPECT_TRUE(others.get());
}

}  // namespace
}  // namespace sw::test
