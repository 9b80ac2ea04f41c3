// SettingsLoader: applies the player's stored settings (the three volumes, colour grading, light
// shafts and the render resolution) when its scene wakes, so a scene opened straight from the
// command line sounds and looks as the settings screen left it. The quality preset is not applied
// here: the program keeps it in the settings file and takes it up at start.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;
class ProgressStore;
class AudioSystem;
class GraphicsSettings;

// The player's settings as stored (absent keys read their defaults; values out of range are
// brought into it).
struct StoredSettings {
    float ambient = 0.0f;
    float music = 0.0f;
    float effects = 0.0f;
    bool lightShafts = true;
    bool colourGrading = true;
    int resolution = 0;

    [[nodiscard]] static StoredSettings read(const ProgressStore& store);
    // Sets the audio mix's channel volumes and the renderer's options; either may be null.
    void apply(AudioSystem* audio, GraphicsSettings* graphics) const;
};

class SettingsLoader : public Component {
    SW_COMPONENT(SettingsLoader)
public:
    static void reflect(TypeBuilder<SettingsLoader>& t);

    void Awake() override;
    // Reads the store and applies it again (the settings screen calls it after every change).
    void Apply();
};

}  // namespace sw
