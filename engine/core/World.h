// World: the running game. Owns the clocks, input, timed sequences and loaded scenes, and runs the
// frame in this fixed order:
//   1 clocks  2 input (then UI pointer events)  3 fixed steps: FixedUpdate, physics, contacts
//   4 Start   5 Update   6 sequences (next frame, seconds, until)   7 LateUpdate   8 rendering
//   9 end-of-frame sequences   10 deferred destroys, then scene swaps
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace sw {

class World {
public:
    explicit World(Log& log);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Log& log() const { return *log_; }
    [[nodiscard]] SequenceScheduler& sequences() { return sequences_; }

    // Adds an empty loaded scene (alongside any others).
    Scene& createScene(std::string name);
    // Adds a scene built elsewhere (a loader builds it detached, then hands it over).
    Scene& adoptScene(std::unique_ptr<Scene> scene);
    // Unloads every scene now; not to be called from inside a frame.
    void unloadAllScenes();
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // The first loaded scene, or nullptr.
    [[nodiscard]] Scene* activeScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }
    // Runs action at step 10 of this frame (after destroys); scene swaps go through here.
    void atEndOfFrame(std::function<void(World&)> action);

    // Registers an engine system the program owns; it is called at every frame phase.
    void addService(WorldService& service);
    void removeService(WorldService& service);
    // The registered service of type T, or nullptr. Components ask every frame, so each type's
    // answer is remembered until a service is added or removed.
    template <class T>
    [[nodiscard]] T* service() const {
        const void* key = serviceKey<T>();
        for (const ServiceSlot& slot : serviceLookups_)
            if (slot.key == key) return static_cast<T*>(slot.service);
        T* found = nullptr;
        for (WorldService* s : services_)
            if ((found = dynamic_cast<T*>(s))) break;
        serviceLookups_.push_back({key, found});
        return found;
    }

    // First component of type T on an active object in the loaded scenes, or nullptr.
    template <class T>
    [[nodiscard]] T* findFirst() const {
        for (const auto& s : scenes_)
            if (T* t = s->findFirst<T>()) return t;
        return nullptr;
    }
    // Calls fn(T&) for every component of type T on an active object in the loaded scenes, scene by
    // scene in creation order (the order findFirst looks in).
    template <class T, class Fn>
    void forEachActive(Fn&& fn) const {
        for (std::size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->forEachActive<T>(fn);
    }
    // First active object with the tag, or nullptr.
    [[nodiscard]] Object* findWithTag(std::string_view tag) const;
    // Every active object with the tag.
    [[nodiscard]] std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Object by "Path/From/Root" in the loaded scenes, or nullptr.
    [[nodiscard]] Object* find(std::string_view path) const;

    // Grows whenever the shape of any scene changes: objects made, destroyed, (de)activated,
    // reparented or reordered, components added, destroyed, enabled or disabled, scenes loaded or
    // unloaded. A system that caches what it found in the hierarchy rebuilds when it moves.
    [[nodiscard]] std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Scenes, objects and components call it on each such change.
    void noteHierarchyChange() { ++hierarchyVersion_; }
    // A number no other scene of this world has had; each scene takes one when made.
    [[nodiscard]] std::uint64_t newSceneSerial() { return nextSceneSerial_++; }

    // Runs one frame of realDt seconds of real time (a scenario passes its fixed dt).
    void frame(float realDt);
    [[nodiscard]] bool inFrame() const { return inFrame_; }
    // Scaled seconds waiting for the next fixed step; with the clocks, all a replay needs to step
    // physics on the same frames as the recording.
    [[nodiscard]] double fixedAccumulator() const { return fixedAccumulator_; }
    // Puts the clocks and the fixed-step remainder back to a recorded state; between frames only.
    void restoreClock(const ClockState& clock, double fixedAccumulator);

    // Asks the program to end after this frame.
    void requestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // Most fixed steps run in one frame; more are dropped and the physics clock falls behind.
    static constexpr int kMaxFixedStepsPerFrame = 50;

private:
    struct ServiceSlot {
        const void* key;
        void* service;  // a T* for the type of key, or nullptr
    };
    template <class T>
    static const void* serviceKey() {
        static const char key = 0;
        return &key;
    }
    void runPhase(FramePhase phase);

    Log* log_;
    Time time_;
    Input input_;
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<WorldService*> services_;
    mutable std::vector<ServiceSlot> serviceLookups_;
    struct TagLookup {
        std::string tag;
        std::uint64_t version;  // hierarchyVersion_ when found was looked up
        Object* found;
    };
    mutable std::vector<TagLookup> tagLookups_;  // findWithTag's last answer per tag  // a cache of service<T>(), emptied when services change
    std::vector<std::function<void(World&)>> endOfFrame_;
    double fixedAccumulator_ = 0.0;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t nextSceneSerial_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace sw
