/*
 * Checks how unset scene references are gathered and reported: need() takes a condition and a
 * name, and report() turns the names whose condition was false into one warning about the given
 * component, or into no log line at all when there are none.
 */
#include "game/shared/MissingReferences.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

class Probe : public Component {
    SW_COMPONENT(Probe)
};

TEST(MissingReferences, ReportsEveryMissingNameInOneWarningInOrder) {
    WorldFixture f;
    Probe& probe = f.scene.createObject("Rig").addComponent<Probe>();
    MissingReferences missing;
    // A true condition leaves the name out, so "present" may appear neither in names() nor in the
    // warning.
    missing.need(true, "present");
    missing.need(false, "hook");
    missing.need(false, "a rack");
    missing.report(probe);
    EXPECT_EQ(missing.names(), "hook, a rack");
    ASSERT_EQ(f.log.lines().size(), 1u);
    EXPECT_EQ(f.log.lines().front().text,
              "Probe on 'Rig': scene references not set: hook, a rack; their steps are skipped");
}

TEST(MissingReferences, SaysNothingWhenEverythingIsSet) {
    WorldFixture f;
    Probe& probe = f.scene.createObject("Rig").addComponent<Probe>();
    MissingReferences missing;
    missing.need(true, "hook");
    missing.report(probe);
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(f.log.lines().empty());
}

}  // namespace
}  // namespace sw::test
