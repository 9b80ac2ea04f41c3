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

// Presses are reported, not polled: what a frame-by-frame look at every button would have heard.
TEST(ButtonSounds, ReportedPressesClickAsAFrameByFrameLookWould) {
    WorldFixture f;
    AudioClip click("click", std::vector<float>(2000, 0.1f), 22050);
    Button& held = f.scene.createObject("Held").addComponent<Button>();
    Button& quick = f.scene.createObject("Quick").addComponent<Button>();
    Object& sounds = f.scene.createObject("Sounds");
    AudioSource& source = sounds.addComponent<AudioSource>();
    sounds.addComponent<ButtonSounds>().clip = &click;
    held.press();  // down before the sounds start: heard at their first frame
    f.frames(1);
    ASSERT_EQ(source.oneShots().size(), 1u);
    auto clicks = [&source] { return source.oneShots().empty() ? 0u : source.oneShots().back().serial; };

    quick.press();  // down and up again between two frames: never seen down
    quick.release();
    f.frames(1);
    EXPECT_EQ(clicks(), 1u);

    Button& late = f.scene.createObject("Late").addComponent<Button>();
    late.press();  // made after the sounds collected the scene's buttons
    f.frames(1);
    EXPECT_EQ(clicks(), 1u);

    held.release();
    held.press();
    held.release();
    held.press();  // up and down again within a frame: still held, no new click
    f.frames(1);
    EXPECT_EQ(clicks(), 1u);
    held.release();
    f.frames(1);
    held.press();
    f.frames(1);
    EXPECT_EQ(clicks(), 2u);
}

}  // namespace
}  // namespace sw::test
