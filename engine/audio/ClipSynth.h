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
// Engine notes per machine, loops like kEngine (pitch 1 is idle).
inline constexpr std::string_view kEngineDiesel = "engineDiesel";      // big six-cylinder: crane carrier, truck
inline constexpr std::string_view kEngineSmall = "engineSmall";        // small four-cylinder: forklift
inline constexpr std::string_view kEngineTractor = "engineTractor";    // slow, chugging three-cylinder
inline constexpr std::string_view kEngineLoader = "engineLoader";      // four-cylinder with a turbo whistle
inline constexpr std::string_view kHydraulic = "hydraulic";            // pump whine and oil hiss while a ram moves, loops
inline constexpr std::string_view kWinch = "winch";                    // winch gear whine with its ratchet, loops
inline constexpr std::string_view kTyres = "tyres";                    // tyres rolling on gravel, loops
inline constexpr std::string_view kReverseBeep = "reverseBeep";        // reversing alarm, a beep a second, loops
inline constexpr std::string_view kClick = "click";                    // a menu button
inline constexpr std::string_view kAmbience = "ambience";              // wind, a far machine and birds, loops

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
// An engine loop of one second: firing pulses at firingHz over a rumble, with an optional turbo
// whistle (0: none). Frequencies are whole numbers of hertz, so the loop is seamless.
[[nodiscard]] std::vector<float> engineNote(int firingHz, int bodyHz, float roughness, int whistleHz);
[[nodiscard]] std::vector<float> hydraulicWhine();
[[nodiscard]] std::vector<float> winchWhine();
[[nodiscard]] std::vector<float> tyresOnGravel();
[[nodiscard]] std::vector<float> reverseBeep();
[[nodiscard]] std::vector<float> click();
[[nodiscard]] std::vector<float> siteAmbience();

}  // namespace clipsynth

// Synthesises every clip above into the library under its name.
void addDefaultClips(ResourceLibrary& library);

}  // namespace sw
