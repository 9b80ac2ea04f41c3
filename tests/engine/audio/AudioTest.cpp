/*
 * Covers playback timing, the mix and the synthesised clips of the audio engine. The playback
 * tests step a world in frames of 0.1 s, and the audio system registered with it moves sources and
 * one-shots forward, so clip lengths are chosen to end between frames. Gains are computed when
 * asked for and need no frame. The synthesis tests use the generated samples directly, without a
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"

namespace sw {
namespace {

// A clip of the given length in seconds at 100 samples per second.
AudioClip makeClip(float seconds) {
    // The samples are a constant since only the length matters to the tests: 0.25 s gives 25
    // samples.
    return AudioClip("test", std::vector<float>(static_cast<std::size_t>(seconds * 100.0f), 0.1f), 100);
}

class AudioFixture : public ::testing::Test {
protected:
    // The scene reference is bound from the world, so the world is declared before it. The source
    // belongs to the scene, and the fixture only points to it.
    AudioFixture() : world(log), scene(world.createScene("audio")) {
        log.setEcho(false);
        world.addService(audio);
        source = &scene.createObject("Speaker").addComponent<AudioSource>();
    }
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }

    Log log;
    World world;
    Scene& scene;
    AudioSystem audio;
    AudioSource* source = nullptr;
};

TEST_F(AudioFixture, AClipThatDoesNotLoopEndsAfterItsLength) {
    AudioClip clip = makeClip(1.0f);
    source->clip = &clip;
    source->play();
    run(9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.9f, 1e-4f);
    // Goes on to 1.1 s, past the end, since a sum of 0.1 steps need not land exactly on 1.
    run(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, ALoopWrapsAndPitchScalesTheRate) {
    AudioClip clip = makeClip(1.0f);
    source->clip = &clip;
    source->loop = true;
    source->pitch = 2.0f;
    source->play();
    run(7);  // 0.7 s at double speed: 1.4 s of clip, wrapped to 0.4
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.4f, 1e-3f);
    source->pitch = 0.5f;
    // A new pitch applies from the current position: 0.4 plus 0.2 s at half speed is 0.5.
    run(2);
    EXPECT_NEAR(source->playbackTime(), 0.5f, 1e-3f);
}

TEST_F(AudioFixture, PlayRestartsAndCountsRestarts) {
    AudioClip clip = makeClip(1.0f);
    source->clip = &clip;
    source->play();
    run(3);
    source->play();
    EXPECT_EQ(source->playbackTime(), 0.0f);
    EXPECT_EQ(source->playCount(), 2u);
    source->clip = nullptr;
    // Playing without a clip also ends what the source was playing before.
    source->play();
    EXPECT_FALSE(source->isPlaying());  // nothing to play
}

TEST_F(AudioFixture, OneShotsLiveAsLongAsTheirClipAtTheSourcePitch) {
    AudioClip shortClip = makeClip(0.25f), longClip = makeClip(1.0f);
    source->pitch = 1.0f;
    source->playOneShot(&shortClip, 0.5f);
    source->playOneShot(&longClip);
    run(2);
    EXPECT_EQ(source->oneShots().size(), 2u);
    run(1);  // 0.3 s: the short one is over
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(source->oneShots().front().clip, &longClip);
    // The pitch is read as time passes, so it also speeds up a one-shot already under way: 1.2 s
    // of clip exceeds its 1 s.
    source->pitch = 3.0f;
    run(3);  // 0.3 + 0.9 s of clip
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_FALSE(source->isPlaying());  // one-shots do not start the main clip
}

TEST_F(AudioFixture, OneShotsNeedAnActiveSourceAndStopWithIt) {
    AudioClip clip = makeClip(1.0f);
    source->playOneShot(&clip);
    // Switching the object off drops its one-shots at once, with no frame in between, and while
    // off it accepts no new ones.
    source->gameObject().setActive(false);
    EXPECT_TRUE(source->oneShots().empty());
    source->playOneShot(&clip);
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioFixture, PositionalOneShotsEndWithTheirClip) {
    AudioClip clip = makeClip(0.35f);
    audio.playClipAtPoint(&clip, {1, 2, 3}, 0.8f);
    // A null clip is ignored, so one entry remains. Its 0.35 s lies between the third frame and
    // the fourth.
    audio.playClipAtPoint(nullptr, {0, 0, 0});
    EXPECT_EQ(audio.positionalOneShots().size(), 1u);
    run(3);
    EXPECT_EQ(audio.positionalOneShots().size(), 1u);
    run(1);
    EXPECT_TRUE(audio.positionalOneShots().empty());
}

// --- The mix ---

TEST_F(AudioFixture, GainIsVolumeTimesChannelTimesMasterAndFollowsChangesAtOnce) {
    AudioClip clip = makeClip(1.0f);
    source->clip = &clip;
    source->loop = true;
    source->volume = 0.5f;
    EXPECT_EQ(audio.gainOf(*source), 0.0f) << "a stopped source is silent";
    source->play();
    EXPECT_FLOAT_EQ(audio.gainOf(*source), 0.5f);

    struct Case {
        AudioChannel channel;
        float channelVolume, master, expected;
    };
    // The source volume stays 0.5 throughout, so the music row gives 0.5 * 0.4 * 0.5 = 0.1.
    // Channel volumes are held between 0 and 1.
    for (const Case& c : {Case{AudioChannel::Effects, 0.5f, 1.0f, 0.25f}, Case{AudioChannel::Music, 0.4f, 0.5f, 0.1f},
                          Case{AudioChannel::Ambient, 2.0f, 1.0f, 0.5f} /* clamped to 1 */,
                          Case{AudioChannel::Ambient, -1.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        source->channel = c.channel;
        audio.setChannelVolume(c.channel, c.channelVolume);
        audio.setMasterVolume(c.master);
        EXPECT_FLOAT_EQ(audio.gainOf(*source), c.expected);
    }
    // Another channel's volume leaves this source alone.
    source->channel = AudioChannel::Music;
    audio.setChannelVolume(AudioChannel::Music, 1.0f);
    audio.setMasterVolume(1.0f);
    audio.setChannelVolume(AudioChannel::Effects, 0.0f);
    EXPECT_FLOAT_EQ(audio.gainOf(*source), 0.5f);
    source->mute = true;
    EXPECT_EQ(audio.gainOf(*source), 0.0f);
}

TEST_F(AudioFixture, OneShotsFollowTheirSourcesChannelAndPositionalOnesTheEffects) {
    AudioClip clip = makeClip(1.0f);
    source->channel = AudioChannel::Ambient;
    source->volume = 0.8f;
    source->playOneShot(&clip, 0.5f);
    audio.playClipAtPoint(&clip, {0, 0, 0}, 0.6f);
    audio.setChannelVolume(AudioChannel::Ambient, 0.5f);
    audio.setChannelVolume(AudioChannel::Effects, 0.25f);
    ASSERT_EQ(source->oneShots().size(), 1u);
    // Source volume, one-shot volume and Ambient channel multiply: 0.8 * 0.5 * 0.5 = 0.2. The
    // positional one has no source, so it is 0.6 * 0.25 = 0.15.
    EXPECT_FLOAT_EQ(audio.gainOf(*source, source->oneShots().front()), 0.2f);
    EXPECT_FLOAT_EQ(audio.gainOf(audio.positionalOneShots().front()), 0.15f);
}

// --- Clip synthesis ---

float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(ClipSynth, EveryClipIsAudibleAndInRange) {
    ResourceLibrary library;
    addDefaultClips(library);
    const auto names = library.names(AudioClip::kTypeName);
    // Adding or removing a default clip means changing this number.
    EXPECT_EQ(names.size(), 23u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AudioClip* clip = library.find<AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), clipsynth::kSampleRate);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 10.0f);
        for (float v : clip->samples()) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
        // A lower bound on loudness catches a clip that is in range but practically silent.
        EXPECT_GT(rms(clip->samples()), 0.02f);
    }
    EXPECT_LT(rms(library.find<AudioClip>("music")->samples()), 0.2f);  // quiet
}

TEST(ClipSynth, LoopingClipsJoinWithoutAClick) {
    // A click is a kink: a second difference at the seam larger than any inside the clip.
    for (const auto& samples : {clipsynth::engineLoop(), clipsynth::suspensionMotor(), clipsynth::menuMusic(),
                               clipsynth::engineNote(25, 70, 0.35f, 0), clipsynth::engineNote(32, 95, 0.3f, 2600),
                               clipsynth::hydraulicWhine(), clipsynth::winchWhine(), clipsynth::tyresOnGravel(),
                               clipsynth::reverseBeep(), clipsynth::siteAmbience()}) {
        const std::size_t n = samples.size();
        // Indexing wraps round, so the end of the clip is followed by its start, as in a loop.
        auto at = [&](std::size_t i) { return samples[i % n]; };
        float inner = 0.0f;
        for (std::size_t i = 1; i + 1 < n; ++i) inner = std::max(inner, std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
        // The two triples that cross the seam are centred on the last sample and on the first. The
        // 1 percent leaves room for rounding.
        for (std::size_t i : {n - 1, n}) EXPECT_LE(std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)), inner * 1.01f);
    }
}

// A control for the test above: the same measure must report a seam that is known to be broken, or
// passing it would prove nothing.
TEST(ClipSynth, AClipCutShortWouldBeCaughtAsAClick) {
    std::vector<float> cut = clipsynth::engineLoop();
    cut.resize(cut.size() - 37);  // no longer a whole number of cycles
    const std::size_t n = cut.size();
    float inner = 0.0f;
    for (std::size_t i = 1; i + 1 < n; ++i) inner = std::max(inner, std::fabs(cut[i + 1] - 2 * cut[i] + cut[i - 1]));
    EXPECT_GT(std::fabs(cut[0] - 2 * cut[n - 1] + cut[n - 2]), inner);
}

// Compares sample by sample, so any noise in a clip has to come from a fixed starting state.
TEST(ClipSynth, SynthesisIsTheSameEveryTime) {
    EXPECT_EQ(clipsynth::starter(), clipsynth::starter());
    EXPECT_EQ(clipsynth::door(), clipsynth::door());
}

}  // namespace
}  // namespace sw
