/*
 * Carries the stored sound and graphics settings from the progress store to the audio mix and the
 * renderer's options. Apply, run by Awake and on demand, reads a StoredSettings whose values are
 * already brought into range and hands it to whichever of the two services exist. Each run reads
 * the store afresh, so a change must be stored before Apply is called.
 */
#include "game/settings/SettingsLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/settings/SettingsKeys.h"

namespace sw {

namespace {

float volumeAt(const ProgressStore& store, std::string_view key, float absent) {
    const float v = store.hasKey(key) ? store.getFloat(key, absent) : absent;
    // A NaN or an infinity gives the default, because clamp cannot order a NaN; a finite value is
    // cut to the range, so 1.4 gives 1 and -0.2 gives 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : absent;
}

}  // namespace

StoredSettings StoredSettings::read(const ProgressStore& store) {
    StoredSettings s;
    s.ambient = volumeAt(store, kAmbientSoundKey, kDefaultAmbientVolume);
    s.music = volumeAt(store, kMusicVolumeKey, kDefaultMusicVolume);
    s.effects = volumeAt(store, kEffectsVolumeKey, kDefaultEffectsVolume);
    s.lightShafts = store.getInt(kShaftKey, kDefaultShaft) != 0;
    s.colourGrading = store.getInt(kAmplifyColorKey, kDefaultAmplifyColor) != 0;
    // The upper bound follows the scale table's size, so a stored step past its end becomes the
    // last one.
    const int steps = static_cast<int>(GraphicsSettings::kResolutionScales.size());
    s.resolution = std::clamp(store.getInt(kResolutionKey, kDefaultResolution), 0, steps - 1);
    return s;
}

void StoredSettings::apply(AudioSystem* audio, GraphicsSettings* graphics) const {
    if (audio) {
        audio->setChannelVolume(AudioChannel::Ambient, ambient);
        audio->setChannelVolume(AudioChannel::Music, music);
        audio->setChannelVolume(AudioChannel::Effects, effects);
    }
    if (graphics) {
        graphics->setLightShafts(lightShafts);
        graphics->setColourGrading(colourGrading);
        graphics->setResolutionStep(resolution);
    }
}

void SettingsLoader::Awake() { Apply(); }

void SettingsLoader::Apply() {
    const ProgressStore* store = world().service<ProgressStore>();
    // Without a store nothing is applied, not even the defaults.
    if (!store) return;
    StoredSettings::read(*store).apply(world().service<AudioSystem>(), world().service<GraphicsSettings>());
}

void SettingsLoader::reflect(TypeBuilder<SettingsLoader>& t) { t.method("Apply", &SettingsLoader::Apply); }

}  // namespace sw
