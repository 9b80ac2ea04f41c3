#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sw::test
