// The OpenAL backend against OpenAL Soft's null output device (no sound card needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace sw {
namespace {

class OpenAl : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the device is opened to have an effect; the 1 replaces a value
        // already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        log.setEcho(false);
        backend = OpenAlAudio::open(log);
        ASSERT_TRUE(backend) << "OpenAL Soft's null device did not open";
        world = std::make_unique<World>(log);
        world->addService(audio);
        audio.setBackend(backend.get());
        Scene& scene = world->createScene("audio");
        Object& cam = scene.createObject("Camera");
        // The listener test relies on this position.
        cam.transform().setPosition({1, 2, 3});
        cam.addComponent<Camera>();
        source = &scene.createObject("Engine").addComponent<AudioSource>();
    }
    // The order matters: the audio system lets go of the backend first, then the world goes, and
    // the backend last, so nothing is left pointing to a destroyed one. GoogleTest also calls this
    // when SetUp() failed, and resetting a null pointer does no harm.
    void TearDown() override {
        audio.setBackend(nullptr);
        world.reset();
        backend.reset();
    }
    // Asks OpenAL itself, so the tests see what reached the device and not what the component
    // holds.
    ALint state() const {
        ALint s = 0;
        alGetSourcei(backend->sourceOf(*source), AL_SOURCE_STATE, &s);
        return s;
    }
    float sourceFloat(ALenum param) const {
        ALfloat v = 0;
        alGetSourcef(backend->sourceOf(*source), param, &v);
        return v;
    }

    // Declared first and so destroyed last: the backend and the world are both built with this
    // log.
    Log log;
    std::unique_ptr<OpenAlAudio> backend;
    std::unique_ptr<World> world;
    AudioSystem audio;
    AudioSource* source = nullptr;
    AudioClip engine{"engine", clipsynth::engineLoop(), clipsynth::kSampleRate};
    AudioClip horn{"horn", clipsynth::horn(), clipsynth::kSampleRate};
};

TEST_F(OpenAl, APlayingSourceIsMirroredWithItsVolumePitchAndLoop) {
    source->clip = &engine;
    source->loop = true;
    source->volume = 0.5f;
    source->pitch = 1.6f;
    source->play();
    world->frame(0.02f);
    // 0 means that the backend has no OpenAL source for the component, and the queries below would
    // then tell nothing.
    ASSERT_NE(backend->sourceOf(*source), 0u);
    EXPECT_EQ(state(), AL_PLAYING);
    EXPECT_NEAR(sourceFloat(AL_GAIN), 0.5f, 1e-6f);
    EXPECT_NEAR(sourceFloat(AL_PITCH), 1.6f, 1e-6f);
    ALint looping = 0;
    alGetSourcei(backend->sourceOf(*source), AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);

    source->pitch = 0.8f;  // the engine note follows the pitch set every frame
    source->mute = true;
    world->frame(0.02f);
    EXPECT_NEAR(sourceFloat(AL_PITCH), 0.8f, 1e-6f);
    EXPECT_EQ(sourceFloat(AL_GAIN), 0.0f);

    // Unmuted before the stop, so the zero gain on the next frame must come from stopping and not
    // from the mute.
    source->mute = false;
    source->stop();
    world->frame(0.02f);  // silenced first, so the stop does not click
    EXPECT_EQ(sourceFloat(AL_GAIN), 0.0f);
    world->frame(0.02f);
    EXPECT_EQ(state(), AL_STOPPED);
}

TEST_F(OpenAl, TwoDAndThreeDSourcesAndTheListener) {
    source->clip = &engine;
    source->play();
    world->frame(0.02f);
    ALint relative = 0;
    alGetSourcei(backend->sourceOf(*source), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);  // 2D: follows the listener
    // Changed after the source already has its voice, so the backend must update the flag and the
    // position on later frames too, not only when the sound starts.
    source->spatialBlend = 1.0f;
    source->transform().setPosition({5, 0, 7});
    world->frame(0.02f);
    alGetSourcei(backend->sourceOf(*source), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE);
    ALfloat p[3] = {};
    alGetSource3f(backend->sourceOf(*source), AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], 5.0f);
    EXPECT_EQ(p[2], -7.0f);  // OpenAL's z points the other way
    // The listener stands where the camera does, at (1, 2, 3), with z turned round in the same
    // way.
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[1], 2.0f);
    EXPECT_EQ(p[2], -3.0f);
}

TEST_F(OpenAl, EachOneShotStartsOnceAndDisabledSourcesGoQuiet) {
    source->playOneShot(&horn);
    world->frame(0.02f);
    EXPECT_EQ(backend->oneShotsPlaying(), 1);
    world->frame(0.02f);
    EXPECT_EQ(backend->oneShotsPlaying(), 1);  // not started again
    audio.playClipAtPoint(&horn, {0, 0, 10});
    world->frame(0.02f);
    // The count of 2 relies on the first horn still sounding.
    EXPECT_EQ(backend->oneShotsPlaying(), 2);

    // One-shots are counted apart from voices: two are playing, yet the single AudioSource makes
    // one voice, which goes once its object is inactive.
    EXPECT_EQ(backend->voiceCount(), 1u);
    source->gameObject().setActive(false);
    world->frame(0.02f);
    EXPECT_EQ(backend->voiceCount(), 0u);
}

// The device gain is the product of the source's, its channel's and the master volume: 0.8, then
// 0.8 x 0.5 = 0.4, then 0.4 x 0.5 = 0.2.
TEST_F(OpenAl, ThePlayersVolumesReachTheDeviceGainOnTheNextFrame) {
    source->clip = &engine;
    source->loop = true;
    source->volume = 0.8f;
    source->channel = AudioChannel::Effects;
    source->play();
    world->frame(0.02f);
    EXPECT_NEAR(sourceFloat(AL_GAIN), 0.8f, 1e-6f);
    audio.setChannelVolume(AudioChannel::Effects, 0.5f);  // the settings screen's slider, mid-play
    world->frame(0.02f);
    EXPECT_NEAR(sourceFloat(AL_GAIN), 0.4f, 1e-6f);
    audio.setMasterVolume(0.5f);
    audio.setChannelVolume(AudioChannel::Music, 0.0f);  // another channel changes nothing here
    world->frame(0.02f);
    EXPECT_NEAR(sourceFloat(AL_GAIN), 0.2f, 1e-6f);
    // Volume changes must act on the running sound without stopping it.
    EXPECT_EQ(state(), AL_PLAYING);
}

}  // namespace
}  // namespace sw
