// `sitework run --record` and `sitework replay`: a level played through real pointer events is
// recorded, replays to the same end state at different frame rates, and a replay that no longer
// matches this build is refused with a reason.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/replay/ReplayFile.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

struct Result {
    // Stays -1 when the program could not be started or did not exit normally, a value that no
    // test here expects.
    int code = -1;
    std::string output;  // standard output and error together
};

// Runs the program through the shell and waits for it to end. Error output is merged into the
// pipe, so tests can search messages from either stream.
Result runProgram(const std::string& arguments) {
    Result r;
    const std::string command = std::string(SITEWORK_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) r.output += buffer.data();
    // Called after the pipe is read to its end, so a long output cannot leave the program blocked
    // on a full pipe. The status must be decoded: the exit code is valid only after a normal exit.
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives each test a folder of its own for scenarios, recordings and stores, and the helpers that
// make them. firstLiftAt writes a scenario, record plays it into a replay file, and the tests then
// replay, alter or refuse that file.
class ReplayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("sw-replay-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The first crane lift through touches on the on-screen buttons, at a frame rate: the frame
    // counts scale so each step lasts the same game time.
    fs::path firstLiftAt(int framesPerSecond) const {
        std::ifstream in(fs::path(SITEWORK_APP_TEST_DIR) / "crane_first_lift_touch.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        doc["dt"] = 1.0 / framesPerSecond;
        for (auto& step : doc["steps"]) {
            if (!step.contains("frames")) continue;
            // A tap is a press in one frame and a release, which clicks, in the next.
            const int least = step.contains("tap") ? 2 : 1;
            // The scenario counts frames at 60 per second. At 30, a step of 40 frames becomes 20,
            // and a tap of 2 frames would become 1 but is raised to 2 so that it still clicks.
            step["frames"] =
                std::max(least, static_cast<int>(std::lround(step["frames"].get<int>() * framesPerSecond / 60.0)));
        }
        const fs::path out = dir_ / ("first_lift_" + std::to_string(framesPerSecond) + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program opens it.
        std::ofstream(out) << doc.dump(2);
        return out;
    }

    // Plays a scenario and returns the path of its recording, such as first_lift_30.swreplay. A
    // failed run is reported but the path is still returned, so callers check that the file can be
    // read.
    fs::path record(const fs::path& scenario) const {
        const fs::path file = dir_ / (scenario.stem().string() + ".swreplay");
        const Result r = runProgram("run " + scenario.string() + " --record " + file.string());
        EXPECT_EQ(r.code, 0) << r.output;
        return file;
    }

    fs::path dir_;
};

// Records and replays at the same rate, once for each rate. The header is checked first, so a
// recording that never finished the lift cannot pass merely by replaying to the same unfinished
// end.
TEST_F(ReplayCommand, FirstLiftReplaysToTheRecordedEndAtThirtyAndSixtyFramesPerSecond) {
    for (int fps : {30, 60}) {
        const fs::path file = record(firstLiftAt(fps));
        std::string error;
        const std::optional<Replay> replay = readReplayFile(file, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->header.scene, "vinc");
        EXPECT_EQ(replay->header.level, 0);
        EXPECT_EQ(replay->header.outcome, AttemptOutcome::Passed) << fps << " fps: the lift should finish the level";
        const Result r = runProgram("replay --headless " + file.string());
        EXPECT_EQ(r.code, 0) << fps << " fps: " << r.output;
        EXPECT_NE(r.output.find("same end state"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("passed"), std::string::npos) << r.output;
    }
}

TEST_F(ReplayCommand, RefusesAReplayOfAnotherSimulation) {
    const fs::path file = record(firstLiftAt(60));
    std::string error;
    std::optional<Replay> replay = readReplayFile(file, error);
    ASSERT_TRUE(replay) << error;
    // Only the id changes while the frames stay valid, so the refusal must come from comparing
    // ids.
    replay->header.simulationId = "0000000000000000";
    ASSERT_TRUE(writeReplayFile(file, *replay, error)) << error;
    // The refusal must come both with and without a window.
    for (const char* mode : {"--headless ", ""}) {
        const Result r = runProgram(std::string("replay ") + mode + file.string());
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("another simulation"), std::string::npos) << r.output;
    }
}

TEST_F(ReplayCommand, SaysWhereAChangedTapeEndsElsewhere) {
    const fs::path file = record(firstLiftAt(60));
    std::string error;
    std::optional<Replay> replay = readReplayFile(file, error);
    ASSERT_TRUE(replay) << error;
    // Every frame a little longer: the same touches now land at other moments of the lift.
    for (TapeFrame& f : replay->frames) f.dt *= 1.25f;
    // Written back with its simulation id untouched, so the replay is accepted and run, and the
    // failure comes from the end state.
    ASSERT_TRUE(writeReplayFile(file, *replay, error)) << error;
    const Result r = runProgram("replay --headless " + file.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("does not reach the recorded end state"), std::string::npos) << r.output;
}

// A run without any record option still leaves a replay in a folder next to the store file.
TEST_F(ReplayCommand, PlayKeepsTheLastAttemptBesideTheProgressFile) {
    const fs::path store = dir_ / "progress.db";
    const Result play = runProgram("--headless --scene forklift --level 0 --frames 120 --store " + store.string());
    ASSERT_EQ(play.code, 0) << play.output;
    // File names count levels from one: --level 0 is stored as level1.
    const fs::path last = dir_ / "replays" / "forklift-level1-last.swreplay";
    ASSERT_TRUE(fs::exists(last)) << play.output;
    EXPECT_FALSE(fs::exists(dir_ / "replays" / "forklift-level1-best.swreplay"))
        << "an attempt left unfinished is not a best";
    const Result r = runProgram("replay --headless " + last.string());
    EXPECT_EQ(r.code, 0) << r.output;
    // The attempt ends as "left" because the run stops at its frame limit, and the 120 frames
    // match the --frames value above.
    EXPECT_NE(r.output.find("left, 120 frames"), std::string::npos) << r.output;
}

// Separates two failures by exit code: 1 for a file that is not a replay, 2 for a command line
// without a file.
TEST_F(ReplayCommand, ExplainsFilesItCannotUse) {
    const fs::path notReplay = dir_ / "notes.txt";
    std::ofstream(notReplay) << "not a replay";
    const Result bad = runProgram("replay --headless " + notReplay.string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("notes.txt: not a Sitework replay"), std::string::npos) << bad.output;
    const Result usage = runProgram("replay --headless");
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.output.find("usage: sitework replay"), std::string::npos) << usage.output;
}

}  // namespace
}  // namespace sw
