// The store keys of the player's graphics and sound settings and their values when absent. The
// settings screen writes them; SettingsLoader applies them to the audio mix and the renderer.
#pragma once

#include <string_view>

namespace sw {

inline constexpr std::string_view kAmbientSoundKey = "AmbientSound";    // float 0..1: site ambience volume
inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";      // float 0..1: menu and loading music
inline constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";  // float 0..1: machines, clicks, alarms
inline constexpr std::string_view kShaftKey = "Shaft";                  // int: 1 light shafts on, 0 off
inline constexpr std::string_view kAmplifyColorKey = "amplifyColor";    // int: 1 colour grading on, 0 off
inline constexpr std::string_view kQualityKey = "Quality";              // int: the preset the player picked, 0..2
inline constexpr std::string_view kResolutionKey = "Resolution";        // int: render resolution step, 0 full, 1 3/4, 2 1/2

inline constexpr float kDefaultAmbientVolume = 0.7f;
inline constexpr float kDefaultMusicVolume = 0.8f;
inline constexpr float kDefaultEffectsVolume = 1.0f;
inline constexpr int kDefaultShaft = 1;
inline constexpr int kDefaultAmplifyColor = 1;
inline constexpr int kDefaultResolution = 0;

}  // namespace sw
