/*
 * Names, writes and labels the replay files kept beside the progress file. A finished attempt
 * enters through keepAttempt, which overwrites the level's last replay and then may replace its
 * best one, with both paths built from the replay's own header. The same source supplies the rules
 * handed to the attempt recorder, among them the digest that becomes a replay's simulationId. That
 * digest is what lets keepAttempt tell a best time made by another build or other content from one
 * it can compare.
 */
#include "app/ReplayLibrary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/replay/ReplayFile.h"
#include "engine/store/ProgressStore.h"
#include "game/shared/ProgressKeys.h"

namespace sw::app {

namespace {

constexpr std::string_view kReplayExtension = ".swreplay";

// A 64-bit FNV-1a hash, fed piece by piece: each byte is XORed in before the multiplication, so
// the result depends on the order of the calls.
class Fnv64 {
public:
    void add(const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            value_ ^= static_cast<unsigned char>(data[i]);
            value_ *= 1099511628211ull;
        }
    }
    // The size plus one takes in the closing zero byte, which separates neighbouring texts: "ab"
    // then "c" differs from "a" then "bc".
    void addText(const std::string& s) { add(s.c_str(), s.size() + 1); }
    // Adds a whole file; false when it cannot be read.
    bool addFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::vector<char> buffer(1 << 16);
        while (in) {
            // The last read usually comes up short and fails the stream, so gcount gives the bytes
            // to add. A 70000-byte file adds 65536, then 4464, and the loop ends.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        return true;
    }
    [[nodiscard]] std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::string levelStem(const ReplayHeader& h) {
    // Scene names come from the scene list, but a replay file's header could say anything: keep
    // only plain name characters so a name never becomes a path.
    std::string scene;
    for (char c : h.scene)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') scene.push_back(c);
    if (scene.empty()) scene = "scene";
    // Level indexes count from 0 and file names from 1, so scene "Mode_A" with index 2 gives
    // "Mode_A-level3". Every negative index becomes level0.
    return scene + "-level" + std::to_string(std::max(h.level, -1) + 1);
}

}  // namespace

std::filesystem::path replayFolder(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / "replays";
}

std::filesystem::path lastReplayPath(const std::filesystem::path& folder, const ReplayHeader& h) {
    return folder / (levelStem(h) + "-last" + std::string(kReplayExtension));
}

std::filesystem::path bestReplayPath(const std::filesystem::path& folder, const ReplayHeader& h) {
    return folder / (levelStem(h) + "-best" + std::string(kReplayExtension));
}

void keepAttempt(const std::filesystem::path& folder, const Replay& replay, Log& log) {
    std::string error;
    // The last replay goes first; when it cannot be written, the best one is not tried either.
    if (!writeReplayFile(lastReplayPath(folder, replay.header), replay, error)) {
        log.warnOnce("replay-write", "replay not saved: " + error);
        return;
    }
    if (replay.header.outcome != AttemptOutcome::Passed) return;
    const std::filesystem::path best = bestReplayPath(folder, replay.header);
    std::string ignored;
    const std::optional<Replay> kept = readReplayFile(best, ignored);
    // A best replay that is missing or unreadable, comes from another simulation or did not pass
    // gives way to any pass. Otherwise the new time must be strictly less: against 62.0 s kept,
    // 61.9 replaces it and 62.0 does not.
    const bool better = !kept || kept->header.simulationId != replay.header.simulationId ||
                        kept->header.outcome != AttemptOutcome::Passed ||
                        replay.header.gameSeconds < kept->header.gameSeconds;
    if (better && !writeReplayFile(best, replay, error))
        log.warnOnce("replay-write", "best replay not saved: " + error);
}

std::string gameVersion() { return std::string("Sitework ") + SITEWORK_VERSION; }

std::string simulationId(const std::filesystem::path& contentDir) {
    Fnv64 digest;
    std::error_code ec;
    // On Linux this link names the running executable. If it cannot be resolved or read, the
    // compile date and time of this source stand in for the program's bytes.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !digest.addFile(exe)) digest.addText(std::string("unknown build ") + __DATE__ + " " + __TIME__);
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no promised order, so without the sort equal content could give
    // different digests.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // Paths are taken relative to the content folder, so moving the folder keeps the digest
        // while renaming a file inside it changes it.
        digest.addText(std::filesystem::relative(f, contentDir, ec).generic_string());
        digest.addFile(f);
    }
    // Sixteen hex digits and the closing zero; a digest of 255 prints as 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
    return text;
}

AttemptRules gameAttemptRules(const std::filesystem::path& contentDir) {
    AttemptRules rules;
    rules.isLevelScene = [](std::string_view scene) { return modeKeysForScene(scene) != nullptr; };
    rules.levelOf = [](const ProgressStore& store, std::string_view scene) {
        const ModeKeys* keys = modeKeysForScene(scene);
        return keys ? store.getInt(keys->levelIdKey) : -1;
    };
    rules.passKeys.emplace_back(kTotalPassedKey);
    for (const ModeKeys& k : kModeKeys) rules.passKeys.emplace_back(k.levelNumKey);
    rules.failKeys.emplace_back(kTotalFailedKey);
    rules.gameVersion = gameVersion();
    // The path is captured by value, because the rule outlives this call's reference. The files
    // are hashed when the rule is called, not here.
    rules.simulationId = [contentDir] { return simulationId(contentDir); };
    return rules;
}

}  // namespace sw::app
