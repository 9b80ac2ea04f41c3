// A world with an in-memory progress store and helpers to build level objects and run frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/ParkingManager.h"
#include "game/shared/ProgressKeys.h"

namespace sw::test {

// Frame time of the level tests: an exact binary fraction, so game-clock sums carry no rounding.
inline constexpr float kDt = 1.0f / 64.0f;

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() : world(log), store(log) {
        log.setEcho(false);
        world.addService(store);
    }
    ~LevelFixture() override {
        world.unloadAllScenes();
        world.removeService(store);
    }

    // Runs frames until seconds of game time have passed.
    void runSeconds(double s) {
        const int frames = static_cast<int>(std::lround(s / kDt));
        for (int i = 0; i < frames; ++i) world.frame(kDt);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }

    Scene& scene() {
        if (world.scenes().empty()) world.createScene("dozer");
        return *world.scenes().front();
    }
    Object& make(const std::string& name, Object* parent = nullptr) { return scene().createObject(name, parent); }
    Text& makeText(const std::string& name, Object* parent = nullptr) { return make(name, parent).addComponent<Text>(); }
    Object& makeInactive(const std::string& name, Object* parent = nullptr) {
        Object& o = make(name, parent);
        o.setActive(false);
        return o;
    }

    // A mission manager on an object tagged "Manager", with every menu, text and picture set.
    ParkingManager& makeManager(Object* parent = nullptr) {
        Object& o = make("Manager", parent);
        o.setTag("Manager");
        ParkingManager& m = o.addComponent<ParkingManager>();
        m.FinishMenu = makeInactive("FinishMenu", parent);
        m.FailedMenu = makeInactive("FailedMenu", parent);
        m.TimerCountMen = makeInactive("TimerCountMen", parent);
        m.Controller = make("Controller", parent);
        m.TimeDownMenu = makeInactive("TimeDownMenu", parent);
        m.Helper = makeInactive("Helper", parent);
        m.star1 = makeInactive("star1", parent);
        m.star2 = makeInactive("star2", parent);
        m.star3 = makeInactive("star3", parent);
        m.CountDownText = makeText("CountDownText", parent);
        m.CollistionCountText = makeText("CollisionCountText", parent);
        m.FinishScoreText = makeText("FinishScoreText", parent);
        m.bestTime = makeText("BestTime", parent);
        m.currentTime = makeText("CurrentTime", parent);
        m._text = makeText("CountdownDisplay", parent);
        m.ParkRenderer = make("Bay", parent).addComponent<MeshRenderer>();
        m.AlarmSound = make("Alarm", parent).addComponent<AudioSource>();
        m.clipSucces = &succes;
        m.clipLost = &lost;
        return m;
    }

    static void setParked(ParkingManager& m, bool parked) {
        m.t0 = m.t1 = m.t2 = m.t3 = m.tFront = m.tBack = parked;
    }
    // The audio source the manager adds to its own object at start.
    static AudioSource* managerSource(ParkingManager& m) { return m.gameObject().getComponent<AudioSource>(); }

    const ModeKeys& dozer = modeKeys(Mode::Dozer);
    Log log;
    World world;
    ProgressStore store;
    AudioClip succes{"succes", {0.0f}, 8000};
    AudioClip lost{"lost", {0.0f}, 8000};
};

}  // namespace sw::test
