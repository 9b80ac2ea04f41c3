/*
 * Loads scenes in two ways that meet in replaceScenes, which unloads what the world holds and
 * activates the new scene. A synchronous load builds at once and parks its scene in pendingSync_
 * until a callback at the end of the frame, or applyPending between frames, swaps it in. A
 * background load is an entry in async_ that advance moves on at each EndOfFrame phase: planning
 * on a worker, building in slices, holding, then activation.
 */
#include "engine/scene/SceneManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

SceneManager::SceneManager(World& world, const SceneLoader& loader, SceneList scenes)
    : world_(&world), loader_(&loader), scenes_(std::move(scenes)) {}

SceneManager::~SceneManager() {
    // Workers read the loader; let them finish before it can go.
    for (auto& p : async_)
        if (p->planning.valid()) p->planning.wait();
}

bool SceneManager::loadScene(std::string_view name) { return loadPlannedScene(name, nullptr); }

// With a null plan the file is read here. A failed call leaves the loaded scenes and an earlier
// pending request as they were, and is not counted in loadRequests_.
bool SceneManager::loadPlannedScene(std::string_view name, std::unique_ptr<ScenePlan> plan) {
    const SceneList::Entry* entry = scenes_.find(name);
    if (!entry) {
        world_->log().error("no scene named \"" + std::string(name) + "\" in the build's scene list");
        return false;
    }
    LoadError error;
    auto scene = plan ? loader_->build(*world_, entry->name, std::move(plan), error)
                      : loader_->load(*world_, entry->name, entry->file, error);
    if (!scene) {
        world_->log().error(error.text());
        return false;
    }
    // A later request in the same frame wins over an earlier one.
    pendingSync_ = std::move(scene);
    ++loadRequests_;
    // One callback serves every request of the frame, as it takes whatever pendingSync_ holds by
    // then. Between frames nothing is scheduled; applyPending or the next Input phase picks the
    // scene up.
    if (world_->inFrame() && !syncScheduled_) {
        syncScheduled_ = true;
        world_->atEndOfFrame([this](World&) { swapSynchronous(); });
    }
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const SceneList::Entry* entry = scenes_.at(buildIndex);
    if (!entry) {
        world_->log().error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(entry->name);
}

bool SceneManager::reloadActiveScene() { return loadScene(activeSceneName()); }

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const SceneList::Entry* entry = scenes_.find(name);
    if (!entry) {
        world_->log().error("no scene named \"" + std::string(name) + "\" in the build's scene list");
        return nullptr;
    }
    auto pending = std::make_unique<Pending>();
    pending->op = std::make_shared<AsyncOperation>(entry->name);
    const SceneLoader* loader = loader_;
    // A deferred task would never report ready to the zero-second wait in advance, so the launch
    // policy matters. The lambda does not capture this, so the worker uses no state of the
    // manager.
    pending->planning = std::async(std::launch::async, [loader, file = entry->file] {
        LoadError error;
        auto plan = loader->planFile(file, error);
        return std::make_pair(std::move(plan), std::move(error));
    });
    auto op = pending->op;
    async_.push_back(std::move(pending));
    ++loadRequests_;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    const SceneList::Entry* entry = scenes_.at(buildIndex);
    if (!entry) {
        world_->log().error("no scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return loadSceneAsync(entry->name);
}

std::string SceneManager::activeSceneName() const {
    const Scene* s = world_->activeScene();
    return s ? s->name() : std::string();
}

void SceneManager::applyPending() {
    if (!world_->inFrame() && !syncScheduled_ && pendingSync_) swapSynchronous();
}

// The flag is cleared and pendingSync_ emptied before the swap runs, so a load requested during
// the swap can be scheduled anew.
void SceneManager::swapSynchronous() {
    syncScheduled_ = false;
    if (pendingSync_) replaceScenes(std::move(pendingSync_));
}

void SceneManager::replaceScenes(std::unique_ptr<Scene> scene) {
    world_->unloadAllScenes();
    activateScene(*world_, std::move(scene));
}

// Setting done_ lets onFramePhase drop the entry in the same pass. The error is logged before the
// reset because it may live in the builder.
void SceneManager::fail(Pending& p, const LoadError& error) {
    world_->log().error(error.text());
    p.op->failed_ = true;
    p.op->done_ = true;
    p.builder.reset();
}

void SceneManager::advance(Pending& p) {
    AsyncOperation& op = *p.op;
    if (op.done_ || p.activating) return;
    if (p.planning.valid()) {
        const bool finished = deterministic_ ||
                              p.planning.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!finished) return;
        // get() leaves the future invalid, so the next call goes on to the builder. In
        // deterministic mode it blocks until the worker is done.
        auto [plan, error] = p.planning.get();
        if (!plan) return fail(p, error);
        p.builder.emplace(*loader_, std::move(plan), std::make_unique<Scene>(*world_, op.sceneName_));
        op.progress_ = kReadProgress;
        return;  // building starts next frame: reading the file was this frame's share
    }
    if (p.builder) {
        SceneBuilder& b = *p.builder;
        if (!b.buildObjects(objectsPerFrame_)) return fail(p, b.error());
        // Building spans the progress from 0.1 to 0.9: 250 of 1000 objects give 0.1 + 0.8 * 0.25 =
        // 0.3. A scene without objects counts as fully built, which avoids 0 / 0.
        const float built = b.objectCount() == 0 ? 1.0f
                                                 : static_cast<float>(b.objectsBuilt()) / static_cast<float>(b.objectCount());
        op.progress_ = kReadProgress + (kHeldProgress - kReadProgress) * built;
        if (!b.objectsDone()) return;
        if (!b.resolve()) return fail(p, b.error());
        p.ready = b.takeScene();
        p.builder.reset();
        op.progress_ = kHeldProgress;
    }
    if (p.ready && op.allowActivation_) {
        p.activating = true;
        // The callback keeps this raw pointer, so the entry must outlive it: activating stops the
        // erase in onFramePhase, and the unique_ptr keeps the address fixed when async_ grows.
        Pending* raw = &p;
        world_->atEndOfFrame([this, raw](World&) {
            replaceScenes(std::move(raw->ready));
            raw->op->progress_ = 1.0f;
            raw->op->done_ = true;
            raw->activating = false;
        });
    }
}

bool SceneManager::swapPending() const {
    if (pendingSync_) return true;
    for (const auto& p : async_)
        if (p->activating) return true;
    return false;
}

void SceneManager::onFramePhase(FramePhase phase, World& /*world*/) {
    if (phase == FramePhase::Input) {
        // A synchronous load asked for between frames that nobody applied: it happens at this frame's end.
        if (!syncScheduled_ && pendingSync_) {
            syncScheduled_ = true;
            world_->atEndOfFrame([this](World&) { swapSynchronous(); });
        }
        return;
    }
    if (phase != FramePhase::EndOfFrame) return;
    for (std::size_t i = 0; i < async_.size(); ++i) advance(*async_[i]);
    std::erase_if(async_, [](const std::unique_ptr<Pending>& p) { return p->op->done_ && !p->activating; });
}

}  // namespace sw
