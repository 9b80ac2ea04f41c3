// ReplayLibrary: where the program keeps replays and what it keeps — the last attempt of each
// level and the best passed one (least game time) — and the identity of this build's simulation.
#pragma once

#include <filesystem>
#include <string>

#include "engine/replay/AttemptRecorder.h"

namespace sw {
class Log;
}

namespace sw::app {

// The folder for replays: "replays" beside the progress file.
[[nodiscard]] std::filesystem::path replayFolder(const std::filesystem::path& storeFile);
// "<scene>-level<N>-last.swreplay" / "-best.swreplay" in folder.
[[nodiscard]] std::filesystem::path lastReplayPath(const std::filesystem::path& folder, const ReplayHeader& h);
[[nodiscard]] std::filesystem::path bestReplayPath(const std::filesystem::path& folder, const ReplayHeader& h);

// Saves an attempt as the level's last one, and as its best when it passed in less game time
// than the best kept so far. Failures are logged, never fatal.
void keepAttempt(const std::filesystem::path& folder, const Replay& replay, Log& log);

// The program's version and build, for messages.
[[nodiscard]] std::string gameVersion();
// A digest of this program's executable and its content files: two builds whose digests match run
// the same simulation.
[[nodiscard]] std::string simulationId(const std::filesystem::path& contentDir);

// The recorder's rules for this game: the mode scenes are levels, their level index key, and the
// keys that a pass or a failure raises.
[[nodiscard]] AttemptRules gameAttemptRules(const std::filesystem::path& contentDir);

}  // namespace sw::app
