/*
 * Checks that the caption joins the zero-based stored index, counted from one, with the entry's
 * name for that level, and is empty for an index without a name.
 */
#include "game/loading/LoadingLevelName.h"

#include <gtest/gtest.h>

#include "game/loading/vo_SceneLoaderInfo.h"

namespace sw::test {
namespace {

TEST(LoadingLevelName, CaptionsTheStoredLevelByItsNumberAndNameOrNothing) {
    vo_SceneLoaderInfo entry;
    entry.SceneName = "forklift";
    // Two names make 0 and 1 the named indices, so 2 is the first one past the end.
    entry.Levels = {"First pallet", "Stacking"};
    EXPECT_EQ(LoadingLevelName::caption(entry, 0), "Level 1: First pallet");
    EXPECT_EQ(LoadingLevelName::caption(entry, 1), "Level 2: Stacking");
    EXPECT_EQ(LoadingLevelName::caption(entry, 2), "") << "past the named levels";
    EXPECT_EQ(LoadingLevelName::caption(entry, -1), "") << "a stored negative index";
    EXPECT_EQ(LoadingLevelName::caption(vo_SceneLoaderInfo{}, 0), "") << "an entry that names no levels";
}

}  // namespace
}  // namespace sw::test
