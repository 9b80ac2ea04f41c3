/*
 * Checks that adding to a stored integer clamps at the ends of the 32-bit range instead of
 * wrapping, with ordinary sums beside the limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "game/levels/LevelHelpers.h"

namespace sw {
namespace {

TEST(AddStoredInt, SaturatesAtTheLimitsOfA32BitInteger) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t start, delta, expected;
    };
    // A new store per case keeps the sums apart. kMax - 1 plus 1 lands exactly on the limit, while
    // kMax plus 100 must stay there.
    for (const Case c : {Case{kMax, 1, kMax}, Case{kMax - 1, 1, kMax}, Case{kMax, 100, kMax}, Case{kMin, -1, kMin},
                         Case{41, 1, 42}, Case{0, -3, -3}}) {
        Log log;
        log.setEcho(false);
        ProgressStore store(log);
        store.setInt("Coins", c.start);
        addStoredInt(store, "Coins", c.delta);
        EXPECT_EQ(store.getInt("Coins"), c.expected) << c.start << " + " << c.delta;
    }
}

}  // namespace
}  // namespace sw
