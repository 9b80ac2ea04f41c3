// ClipSynth: the game's sounds, synthesised at start-up so the repository carries no audio files.
// Every clip is mono at kSampleRate, samples in [-1, 1]. Looping clips (engine, suspension motor,
// music) hold a whole number of periods of every partial, so their last sample runs on into the
// first without a click.
#pragma once

#include <string_view>
#include <vector>

namespace sw {

class ResourceLibrary;

namespace clipsynth {

inline constexpr int kSampleRate = 22050;

// Names under which addDefaultClips registers the clips (scene files refer to these).
inline constexpr std::string_view kEngine = "engine";                  // running engine, loops; pitch speeds it up
inline constexpr std::string_view kStarter = "starter";                // starter motor cranking, then the engine catching
inline constexpr std::string_view kStop = "stop";                      // engine running down
inline constexpr std::string_view kHorn = "horn";
inline constexpr std::string_view kIndicator = "indicator";            // one tick of the turn indicator relay
inline constexpr std::string_view kDoor = "door";                      // a door or cover closing
inline constexpr std::string_view kCoupling = "coupling";              // trailer coupling clank
inline constexpr std::string_view kSuspension = "suspension";          // lift motor, loops
inline constexpr std::string_view kSuspensionStop = "suspensionStop";  // lift motor stopping
inline constexpr std::string_view kAlarm = "alarm";                    // collision alarm
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kFailure = "failure";
inline constexpr std::string_view kMusic = "music";                    // quiet menu and loading music, loops

[[nodiscard]] std::vector<float> engineLoop();
[[nodiscard]] std::vector<float> starter();
[[nodiscard]] std::vector<float> engineStop();
[[nodiscard]] std::vector<float> horn();
[[nodiscard]] std::vector<float> indicatorTick();
[[nodiscard]] std::vector<float> door();
[[nodiscard]] std::vector<float> coupling();
[[nodiscard]] std::vector<float> suspensionMotor();
[[nodiscard]] std::vector<float> suspensionStop();
[[nodiscard]] std::vector<float> alarm();
[[nodiscard]] std::vector<float> success();
[[nodiscard]] std::vector<float> failure();
[[nodiscard]] std::vector<float> menuMusic();

}  // namespace clipsynth

// Synthesises every clip above into the library under its name.
void addDefaultClips(ResourceLibrary& library);

}  // namespace sw
