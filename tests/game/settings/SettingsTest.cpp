/*
 * Follows settings both ways between the store and what they control. Changes made through the
 * settings screen are stored and reach the audio mix or the graphics settings at once; stored
 * values are read back, brought into range and applied by the screen or the loader. The fixture
 * registers the store, the audio mix and the graphics settings as services of one world before it
 * makes a component, and build() adds a wired screen to the scene. Tests of stored values write
 * them before anything reads them.
 */
#include "game/settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderFrame.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/settings/SettingsKeys.h"
#include "game/settings/SettingsLoader.h"

namespace sw {
namespace {

// A settings screen with its three sliders and labels over a store in memory, the audio mix and
// the graphics settings.
class SettingsScreen : public ::testing::Test {
protected:
    SettingsScreen() : world(log), store(log), scene(world.createScene("giris")) {
        log.setEcho(false);
        world.addService(store);
        world.addService(audio);
        world.addService(graphics);
    }
    // The three services are declared after the world and are destroyed before it, so the scenes
    // are unloaded while the services still exist.
    ~SettingsScreen() override { world.unloadAllScenes(); }

    Slider& slider(const char* name) {
        Slider& s = scene.createObject(name).addComponent<Slider>();
        s.minValue = 0.0f;
        s.maxValue = 1.0f;
        return s;
    }
    Text& label(const char* name) { return scene.createObject(name).addComponent<Text>(); }
    // Wires every slider and label before running a frame, so the screen has them when it first
    // runs. Afterwards the sliders show the stored or default values and these are applied. The
    // fixture keeps pointers to the parts that the tests read or move.
    Settings_& build() {
        Object& root = scene.createObject("SettingsScreen");
        screen = &root.addComponent<Settings_>();
        screen->ambientSlider = ambient = &slider("Ambient");
        screen->musicSlider = music = &slider("Music");
        screen->effectsSlider = effects = &slider("Effects");
        screen->ambientValue = &label("AmbientValue");
        screen->effectsValue = effectsValue = &label("EffectsValue");
        screen->gradingLabel = gradingLabel = &label("Grading");
        screen->effectsNote = note = &label("Note");
        world.frame(1.0f / 60.0f);
        return *screen;
    }

    Log log;
    World world;
    ProgressStore store;
    AudioSystem audio;
    GraphicsSettings graphics;
    Scene& scene;
    Settings_* screen = nullptr;
    Slider* ambient = nullptr;
    Slider* music = nullptr;
    Slider* effects = nullptr;
    Text* effectsValue = nullptr;
    Text* gradingLabel = nullptr;
    Text* note = nullptr;
};

TEST_F(SettingsScreen, AFreshStoreShowsTheDefaultsAndAppliesThem) {
    build();
    EXPECT_FLOAT_EQ(ambient->value(), kDefaultAmbientVolume);
    EXPECT_FLOAT_EQ(music->value(), kDefaultMusicVolume);
    EXPECT_FLOAT_EQ(audio.channelVolume(AudioChannel::Music), kDefaultMusicVolume);
    EXPECT_EQ(effectsValue->text, "100 %");
    EXPECT_TRUE(graphics.colourGrading());
    EXPECT_TRUE(graphics.lightShafts());
    EXPECT_FALSE(store.hasKey(kAmbientSoundKey)) << "showing the screen writes nothing";
}

TEST_F(SettingsScreen, ASliderMovedIsStoredAndReachesTheAudioGainAtOnce) {
    build();
    AudioClip clip("loop", std::vector<float>(100, 0.1f), 100);
    AudioSource& engine = scene.createObject("Engine").addComponent<AudioSource>();
    engine.clip = &clip;
    engine.loop = true;
    engine.play();
    effects->setValue(0.25f);  // a drag on the slider tells its listeners
    EXPECT_FLOAT_EQ(store.getFloat(kEffectsVolumeKey), 0.25f);
    // The source is given no channel and its gain follows the effects volume, so the change
    // reaches a sound that is already playing.
    EXPECT_FLOAT_EQ(audio.gainOf(engine), 0.25f);
    EXPECT_EQ(effectsValue->text, "25 %");

    struct Case {
        std::function<void(float)> set;
        std::string_view key;
        AudioChannel channel;
    };
    // These call the screen's methods directly instead of moving a slider, so the clamping checked
    // below has to come from the call itself and not from a slider's range.
    const Case cases[] = {{[this](float v) { screen->SetAmbient(v); }, kAmbientSoundKey, AudioChannel::Ambient},
                          {[this](float v) { screen->SetMusic(v); }, kMusicVolumeKey, AudioChannel::Music},
                          {[this](float v) { screen->SetEffects(v); }, kEffectsVolumeKey, AudioChannel::Effects}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // A value inside the range is stored as it is and sets the volume of the matching channel.
        c.set(0.6f);
        EXPECT_FLOAT_EQ(store.getFloat(c.key), 0.6f);
        EXPECT_FLOAT_EQ(audio.channelVolume(c.channel), 0.6f);
        c.set(3.0f);  // out of range from a call: clamped, never stored above 1
        EXPECT_FLOAT_EQ(store.getFloat(c.key), 1.0f);
    }
}

TEST_F(SettingsScreen, QualityResolutionAndTheTwoEffectsAreStoredAndDrawnAsThePresetAllows) {
    build();
    // What the player wants and what is drawn are kept apart: preset 0 leaves the grade out
    // without switching it off, so it is drawn again at the higher preset with no toggle in
    // between. The note has text only while the preset holds effects back.
    screen->SetQuality(0);
    EXPECT_EQ(graphics.qualityLevel(), 0);
    EXPECT_EQ(store.getInt(kQualityKey), 0);
    EXPECT_FALSE(graphics.colourGradingDrawn()) << "Low leaves the grade out";
    EXPECT_NE(note->text, "");
    screen->SetQuality(7);
    EXPECT_EQ(store.getInt(kQualityKey), 2) << "stored as the preset it became";
    EXPECT_TRUE(graphics.colourGradingDrawn());
    EXPECT_EQ(note->text, "");

    screen->ToggleColorGrading();
    // The default of -1 tells a stored 0, meaning off, from a key that was never written.
    EXPECT_EQ(store.getInt(kAmplifyColorKey, -1), 0);
    EXPECT_FALSE(graphics.colourGradingDrawn());
    EXPECT_EQ(gradingLabel->text, "Colour grading: off");
    screen->ToggleShaft();
    EXPECT_EQ(store.getInt(kShaftKey, -1), 0);
    EXPECT_FALSE(graphics.lightShaftsDrawn());
    screen->ToggleShaft();
    EXPECT_EQ(store.getInt(kShaftKey, -1), 1);

    screen->SetResolution(1);
    EXPECT_EQ(store.getInt(kResolutionKey), 1);
    RenderFrame frame;
    gatherRenderFrame(world, &graphics, 16.0f / 9.0f, frame);
    // The two scales multiply: preset 2, left from the quality change above, gives its own render
    // scale, and resolution step 1 takes 0.75 of it.
    EXPECT_FLOAT_EQ(frame.quality.renderScale, GraphicsSettings::kPresets[2].renderScale * 0.75f);
    EXPECT_FALSE(frame.colourGrading);
    EXPECT_TRUE(frame.lightShafts);
    // A step below the range becomes 0, the lowest.
    screen->SetResolution(-4);
    EXPECT_EQ(store.getInt(kResolutionKey), 0);
}

TEST(StoredSettings, OddStoredValuesAreBroughtIntoRange) {
    Log log;
    log.setEcho(false);
    ProgressStore store(log);
    store.setFloat(kAmbientSoundKey, -2.0f);
    store.setFloat(kMusicVolumeKey, 7.5f);
    store.setString(kEffectsVolumeKey, "loud");  // a text where a number belongs reads as absent
    store.setInt(kShaftKey, 5);
    store.setInt(kResolutionKey, 99);
    // Ambient goes from -2 up to 0, music from 7.5 down to 1 and resolution from 99 to step 2. The
    // effects text falls back to the default, and a shaft value of 5 counts as on.
    const StoredSettings s = StoredSettings::read(store);
    EXPECT_EQ(s.ambient, 0.0f);
    EXPECT_EQ(s.music, 1.0f);
    EXPECT_EQ(s.effects, kDefaultEffectsVolume);
    EXPECT_TRUE(s.lightShafts);
    EXPECT_EQ(s.resolution, 2);
}

TEST_F(SettingsScreen, TheLoaderAppliesTheStoredSettingsWhenItsSceneWakes) {
    store.setFloat(kMusicVolumeKey, 0.3f);
    store.setFloat(kAmbientSoundKey, 0.0f);
    store.setInt(kAmplifyColorKey, 0);
    store.setInt(kResolutionKey, 2);
    // No frame runs before the checks, so adding the loader is enough to apply the settings, and
    // the store has to be filled before this line.
    scene.createObject("SceneSettings").addComponent<SettingsLoader>();
    EXPECT_FLOAT_EQ(audio.channelVolume(AudioChannel::Music), 0.3f);
    // A stored volume of 0 is a real choice and is not replaced by the default.
    EXPECT_EQ(audio.channelVolume(AudioChannel::Ambient), 0.0f);
    EXPECT_FALSE(graphics.colourGrading());
    EXPECT_FLOAT_EQ(graphics.resolutionScale(), 0.5f);
}

}  // namespace
}  // namespace sw
