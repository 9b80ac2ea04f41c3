#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/ButtonSounds.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(ButtonSounds, EveryNewPressOfAnyButtonClicksOnce) {
    WorldFixture f;
    AudioClip click("click", std::vector<float>(2000, 0.1f), 22050);
    Button& first = f.scene.createObject("First").addComponent<Button>();
    Button& second = f.scene.createObject("Second").addComponent<Button>();
    Object& sounds = f.scene.createObject("Sounds");
    AudioSource& source = sounds.addComponent<AudioSource>();
    sounds.addComponent<ButtonSounds>().clip = &click;
    f.frames(1);
    EXPECT_TRUE(source.oneShots().empty());

    first.press();
    f.frames(1);
    ASSERT_EQ(source.oneShots().size(), 1u);
    f.frames(2);  // held down: no more clicks
    EXPECT_EQ(source.oneShots().back().serial, 1u);

    second.press();
    f.frames(1);
    EXPECT_EQ(source.oneShots().back().serial, 2u);
    first.release();
    f.frames(1);
    first.press();
    f.frames(1);
    EXPECT_EQ(source.oneShots().back().serial, 3u);
}

}  // namespace
}  // namespace sw::test
