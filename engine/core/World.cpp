#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace sw {

World::World(Log& log) : log_(&log) {}

World::~World() { unloadAllScenes(); }

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    noteHierarchyChange();
    return *scenes_.back();
}

Scene& World::adoptScene(std::unique_ptr<Scene> scene) {
    assert(scene && &scene->world() == this && "a scene joins the world it was made for");
    scenes_.push_back(std::move(scene));
    noteHierarchyChange();
    return *scenes_.back();
}

void World::unloadAllScenes() {
    assert(!inFrame_ && "unload scenes between frames, or through atEndOfFrame");
    // Later scenes first, so a scene is never unloaded while one loaded after it still refers to it.
    while (!scenes_.empty()) scenes_.pop_back();
    sequences_.compact();
}

void World::atEndOfFrame(std::function<void(World&)> action) { endOfFrame_.push_back(std::move(action)); }

void World::addService(WorldService& service) {
    if (std::find(services_.begin(), services_.end(), &service) == services_.end()) services_.push_back(&service);
    serviceLookups_.clear();
}

void World::removeService(WorldService& service) {
    std::erase(services_, &service);
    serviceLookups_.clear();
}

Object* World::findWithTag(std::string_view tag) const {
    // The answer depends only on the hierarchy and the tags, so it stands until the version moves.
    auto slot = std::find_if(tagLookups_.begin(), tagLookups_.end(), [tag](const TagLookup& l) { return l.tag == tag; });
    if (slot != tagLookups_.end() && slot->version == hierarchyVersion_) return slot->found;
    Object* found = nullptr;
    for (const auto& s : scenes_)
        if ((found = s->findWithTag(tag))) break;
    if (slot == tagLookups_.end()) slot = tagLookups_.insert(tagLookups_.end(), {std::string(tag), 0, nullptr});
    slot->version = hierarchyVersion_;
    slot->found = found;
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& s : scenes_) s->findAllWithTag(tag, out);
    return out;
}

Object* World::find(std::string_view path) const {
    for (const auto& s : scenes_)
        if (Object* o = s->find(path)) return o;
    return nullptr;
}

void World::runPhase(FramePhase phase) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->runExtensions(phase);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->onFramePhase(phase, *this);
}

void World::restoreClock(const ClockState& clock, double fixedAccumulator) {
    assert(!inFrame_ && "restore the clocks between frames");
    time_.restore(clock);
    fixedAccumulator_ = fixedAccumulator < 0.0 ? 0.0 : fixedAccumulator;
}

void World::frame(float realDt) {
    assert(!inFrame_ && "frames do not nest");
    inFrame_ = true;

    // 1. Clocks.
    time_.beginFrame(realDt);

    // 2. Input, then the UI's pointer events.
    input_.beginFrame(time_.unscaledDeltaTime());
    runPhase(FramePhase::Input);

    // 3. Fixed steps of scaled time: FixedUpdate, then physics and its contacts.
    fixedAccumulator_ += time_.deltaTime();
    const double step = time_.fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            log_->warnOnce("fixed-steps", "the frame needed more physics steps than allowed; physics falls behind");
            fixedAccumulator_ = 0.0;
            break;
        }
        time_.setInFixedStep(true);
        for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->runFixedUpdate();
        runPhase(FramePhase::FixedStep);
        time_.setInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

    // 4-5. Start of new components, then Update.
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->runStart();
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->runUpdate();

    // 6. Sequences waiting for a frame, a time or a condition.
    sequences_.resumeFrame(time_);

    // 7. LateUpdate.
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->runLateUpdate();
    runPhase(FramePhase::AfterLate);

    // 8. Rendering.
    runPhase(FramePhase::Render);

    // 9. Sequences waiting for the end of the frame.
    sequences_.resumeEndOfFrame(time_);
    runPhase(FramePhase::EndOfFrame);

    // 10. Deferred destroys, then scene swaps and other end-of-frame actions.
    for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->flushDestroys();
    inFrame_ = false;
    if (!endOfFrame_.empty()) {
        std::vector<std::function<void(World&)>> actions;
        actions.swap(endOfFrame_);
        for (auto& action : actions) action(*this);
    }
    sequences_.compact();
}

}  // namespace sw
