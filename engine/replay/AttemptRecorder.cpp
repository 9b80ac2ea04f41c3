/*
 * Turns the world's frame phases into attempts. The Input phase notices a new active scene, starts
 * an attempt if it is a level, and closes one tape frame; EndOfFrame ends the attempt once the
 * count of load requests has moved. Start state is captured ahead of time into start_, and begin
 * moves it into the replay's header, where finish and judge measure against it. attemptScene_ is
 * non-null exactly while an attempt runs.
 */
#include "engine/replay/AttemptRecorder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/replay/EndState.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {
// Frames reserved when an attempt starts (ten minutes at 60 per second), so recording does not
// reallocate during normal play.
constexpr std::size_t kReservedFrames = 36000;

// A missing key or one of another type counts as 0, so a pass key first written as 1 during the
// attempt has grown from 0.
std::int64_t storedInt(const StoreEntries& store, const std::string& key) {
    auto it = store.find(key);
    if (it == store.end()) return 0;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return 0;
}
}  // namespace

AttemptRecorder::AttemptRecorder(World& world, ProgressStore& store, const SceneManager& scenes, const UiSystem& ui,
                                 AttemptRules rules)
    : world_(world), store_(store), scenes_(scenes), ui_(ui), rules_(std::move(rules)), tape_(&world) {
    world_.input().setTap(&tape_);
    captureStart();  // a level opened before the first frame starts from here
}

AttemptRecorder::~AttemptRecorder() {
    if (attached_) world_.input().setTap(nullptr);
}

// A second call does nothing, and clearing attached_ keeps the destructor from touching the
// world's input again.
void AttemptRecorder::detach() {
    if (!attached_) return;
    finish(true);
    world_.input().setTap(nullptr);
    attached_ = false;
}

// Each call replaces the earlier capture, so while a swap stays pending the latest frame's state
// wins.
void AttemptRecorder::captureStart() {
    Start s;
    s.clock = world_.time().state();
    s.fixedAccumulator = world_.fixedAccumulator();
    s.input = world_.input().latched();
    s.store = store_.entries();
    s.screenSize = ui_.screenSize();
    start_ = std::move(s);
}

// Uses up start_: its input and store are moved out, so the next attempt needs a new capture.
// Without one the header keeps its defaults.
void AttemptRecorder::begin(const Scene& scene) {
    attemptScene_ = &scene;
    replay_ = Replay{};
    ReplayHeader& h = replay_.header;
    h.gameVersion = rules_.gameVersion;
    h.scene = scene.name();
    if (start_) {
        h.clock = start_->clock;
        h.fixedAccumulator = start_->fixedAccumulator;
        h.input = std::move(start_->input);
        h.store = std::move(start_->store);
        h.screenSize = start_->screenSize;
    }
    h.level = rules_.levelOf ? rules_.levelOf(store_, scene.name()) : -1;
    start_.reset();
}

// Pass keys are looked at first: if both a pass and a fail key grew, the attempt is Passed.
AttemptOutcome AttemptRecorder::judge() const {
    const StoreEntries& now = store_.entries();
    const StoreEntries& then = replay_.header.store;
    auto grew = [&](const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            if (storedInt(now, k) > storedInt(then, k)) return true;
        return false;
    };
    if (grew(rules_.passKeys)) return AttemptOutcome::Passed;
    if (grew(rules_.failKeys)) return AttemptOutcome::Failed;
    return AttemptOutcome::Left;
}

// Clearing attemptScene_ makes a repeated call harmless, and an attempt without frames never
// reaches the sink.
void AttemptRecorder::finish(bool afterFrame) {
    if (!attemptScene_) return;
    ReplayHeader& h = replay_.header;
    h.outcome = judge();
    h.gameSeconds = world_.time().time() - h.clock.time;
    h.endAfterFrame = afterFrame;
    h.end = computeEndState(world_, store_.entries());
    if (!simulationIdKnown_ && rules_.simulationId) simulationId_ = rules_.simulationId();
    simulationIdKnown_ = true;
    h.simulationId = simulationId_;
    tape_.moveInto(replay_);
    attemptScene_ = nullptr;
    if (sink_ && !replay_.frames.empty()) sink_(std::move(replay_));
    replay_ = Replay{};
}

void AttemptRecorder::endAttempt() { finish(true); }

void AttemptRecorder::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Input) {
        const Scene* scene = world.activeScene();
        if (scene != lastScene_) {
            lastScene_ = scene;
            if (attemptScene_) finish(true);  // scenes changed without a swap seen (unloaded by the program)
            if (scene && rules_.isLevelScene && rules_.isLevelScene(scene->name())) {
                begin(*scene);
                // Remembered so that the requests that led to this scene don't end its attempt;
                // only a later change of the count does.
                loadRequestsAtStart_ = scenes_.loadRequests();
                tape_.dropClosed();
                tape_.reserve(kReservedFrames);
            }
        }
        if (attemptScene_)
            tape_.closeFrame(world.time().unscaledDeltaTime());
        else
            tape_.clear();
        return;
    }
    if (phase != FramePhase::EndOfFrame) return;
    if (attemptScene_ && scenes_.loadRequests() != loadRequestsAtStart_) finish(false);
    // The next scene starts from the state just before it replaces this one.
    if (scenes_.swapPending()) captureStart();
}

}  // namespace sw
