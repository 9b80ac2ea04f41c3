// AttemptRecorder: records every attempt at a level as a replay, from the first frame of a level
// scene to the frame that asks to leave it (retry, next level, menu) or the end of the program.
// Ending at the request, not at the swap, keeps the end independent of how fast a load runs. The game
// says which scenes are levels, which level a scene opens, and which store keys mark a pass or a
// failure; the recorder judges the outcome from how those keys changed during the attempt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/replay/ReplayTape.h"

namespace sw {

class ProgressStore;
class SceneManager;
class Scene;
class UiSystem;
class World;

struct AttemptRules {
    // True for scenes whose visits are attempts (not the menu).
    std::function<bool(std::string_view scene)> isLevelScene;
    // The level index a scene opens with this store, or -1.
    std::function<std::int32_t(const ProgressStore& store, std::string_view scene)> levelOf;
    // Integer keys whose growth during an attempt means it was passed / failed.
    std::vector<std::string> passKeys;
    std::vector<std::string> failKeys;
    std::string gameVersion;
    // The simulation's identity; asked once, when the first attempt ends.
    std::function<std::string()> simulationId;
};

class AttemptRecorder : public WorldService {
public:
    // Taps world's input until destroyed. The store, scene manager and UI must outlive it; register
    // it on the world after the scene manager.
    AttemptRecorder(World& world, ProgressStore& store, const SceneManager& scenes, const UiSystem& ui,
                    AttemptRules rules);
    ~AttemptRecorder() override;
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    // Called with every attempt that ends.
    void setSink(std::function<void(Replay&&)> sink) { sink_ = std::move(sink); }
    // Ends the attempt under way now (the program is closing); call between frames.
    void endAttempt();
    // Takes the start state again now: call between frames when the store or clocks were set
    // after construction and before the first scene opens.
    void captureStartNow() { captureStart(); }
    // Ends the attempt under way and stops listening to the input; call before the world goes.
    void detach();
    [[nodiscard]] bool recording() const { return attemptScene_ != nullptr; }

    void onFramePhase(FramePhase phase, World& world) override;

private:
    struct Start {
        ClockState clock;
        double fixedAccumulator = 0.0;
        LatchedInput input;
        StoreEntries store;
        Vec2 screenSize;
    };
    void captureStart();
    void begin(const Scene& scene);
    void finish(bool afterFrame);
    [[nodiscard]] AttemptOutcome judge() const;

    World& world_;
    ProgressStore& store_;
    const SceneManager& scenes_;
    const UiSystem& ui_;
    AttemptRules rules_;
    std::function<void(Replay&&)> sink_;
    TapeRecorder tape_;
    std::optional<Start> start_;
    const Scene* lastScene_ = nullptr;
    const Scene* attemptScene_ = nullptr;
    std::uint64_t loadRequestsAtStart_ = 0;
    Replay replay_;
    std::string simulationId_;
    bool simulationIdKnown_ = false;
    bool attached_ = true;
};

}  // namespace sw
