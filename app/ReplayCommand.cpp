// `sitework replay FILE`: watches a recorded attempt in a window (app/ReplayViewer.h);
// `sitework replay --headless FILE` plays it without a window and checks that it reaches the
// recorded end state (exit 0), or says where it does not (exit 1).
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/GameContent.h"
#include "app/ReplayLibrary.h"
#include "app/ReplaySession.h"
#include "app/ReplayViewer.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/replay/EndState.h"
#include "engine/replay/ReplayFile.h"

namespace sw::app {

namespace {

// The exit code for a replay that cannot be loaded, checked or shown; kUsageError is for a wrong
// number of arguments.
constexpr int kReplayError = 1;
constexpr int kUsageError = 2;

// Reads the replay and accepts it only if its simulation id equals the one worked out from this
// program's content folder. Otherwise it prints the reason and returns nothing, so callers need no
// message of their own.
std::optional<Replay> loadChecked(const std::string& file, const std::filesystem::path& content) {
    std::string error;
    std::optional<Replay> replay = readReplayFile(file, error);
    if (!replay) {
        std::fprintf(stderr, "sitework replay: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::string here = simulationId(content);
    if (replay->header.simulationId != here) {
        std::fprintf(stderr,
                     "sitework replay: %s was recorded by %s with another simulation (%s; this build runs %s), so it "
                     "would not play the same here; record the level again with this build\n",
                     file.c_str(), replay->header.gameVersion.c_str(), replay->header.simulationId.c_str(),
                     here.c_str());
        return std::nullopt;
    }
    return replay;
}

// Steps the replay to its end as fast as it will go, then compares the state reached with the one
// in the header.
int checkHeadless(const std::string& file, const Replay& replay) {
    ReplaySession session(replay, true);
    if (!session.opened) return kReplayError;
    // The work is in the condition: step() advances the replay until it returns false, and a quit
    // request ends the loop early.
    while (!session.world.quitRequested() && session.player->step()) {
    }
    const auto& end = session.player->endState();
    // The loop can also stop on a quit, so both a finished replay and an end state are required
    // before end is dereferenced.
    if (!session.player->finished() || !end) {
        std::fprintf(stderr, "sitework replay: %s: the game ended after %zu of %zu frames\n", file.c_str(),
                     session.player->frame(), session.player->frameCount());
        return kReplayError;
    }
    // An empty description means the two states agree.
    const std::string difference = describeEndStateDifference(replay.header.end, *end);
    if (!difference.empty()) {
        std::fprintf(stderr, "sitework replay: %s: does not reach the recorded end state: %s\n", file.c_str(),
                     difference.c_str());
        return kReplayError;
    }
    // Rounded to tenths before splitting, so a carry reaches the minutes: 59.96 s becomes 600
    // tenths and prints 01:00.0, and 83.46 s becomes 835 and prints 01:23.5.
    const int tenths = static_cast<int>(std::lround(replay.header.gameSeconds * 10.0));
    std::printf("replay ok: %s level %d, %s, %zu frames, %02d:%02d.%d of game time; same end state\n",
                replay.header.scene.c_str(), replay.header.level + 1, outcomeName(replay.header.outcome),
                replay.frames.size(), tenths / 600, (tenths / 10) % 60, tenths % 10);
    return 0;
}

int watchInOwnWindow(const Replay& replay) {
    std::string error;
    // Opens at the screen size held in the recording, with any fraction dropped.
    auto window = SdlPlatform::open("Sitework replay", static_cast<int>(replay.header.screenSize.x),
                                    static_cast<int>(replay.header.screenSize.y), true, error);
    if (!window) {
        std::fprintf(stderr, "sitework replay: cannot open a window: %s\nCheck it without one with --headless.\n",
                     error.c_str());
        return kReplayError;
    }
    // Declared before the sound, so it is destroyed after it.
    Log audioLog;
    std::unique_ptr<OpenAlAudio> sound = OpenAlAudio::open(audioLog);
    // Only ViewerExit::Failed gives an error code; closing the window before the end still exits
    // with 0.
    return watchReplay(*window, replay, sound.get()) == ViewerExit::Failed ? kReplayError : 0;
}

}  // namespace

int replayCommand(const Options& options) {
    if (options.positional.size() != 1) {
        std::fputs("usage: sitework replay [--headless] FILE\n", stderr);
        return kUsageError;
    }
    const std::string& file = options.positional.front();
    std::string error;
    const std::optional<GameContent> content = GameContent::locate(options.content, error);
    if (!content) {
        std::fprintf(stderr, "sitework: %s\n", error.c_str());
        return kReplayError;
    }
    // The content has to be located first, because its folder goes into the simulation id check.
    const std::optional<Replay> replay = loadChecked(file, content->folder);
    if (!replay) return kReplayError;
    return options.headless ? checkHeadless(file, *replay) : watchInOwnWindow(*replay);
}

}  // namespace sw::app
