// ParkingManager: the mission manager of one level, on the object tagged "Manager". It confirms a
// parking finish after 4 seconds in the bay, pays the award by the collision count, keeps the best
// remaining time and the dozer unlock, shows the finish menu for deliveries, and runs the optional
// countdown that fails the level.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioClip;
class AudioSource;
class MeshRenderer;
class Object;
class ProgressStore;
class Text;

class ParkingManager : public Component {
    SW_COMPONENT(ParkingManager)
public:
    static void reflect(TypeBuilder<ParkingManager>& t);

    void Start() override;
    void Update() override;

    // Delivery finish: shows the finish menu; awards and stores nothing. Called by the delivery zone.
    void finishx();
    // Failure by time-out: failure menu, "TotalFailed" + 1, and the manager shuts down.
    void TimeFailed();
    // One frame of the level countdown; run by the per-frame step while timeLimit is set.
    void TimeDown();
    // Button: advances the dozer index "TruckLevelID" by one and reloads the active scene.
    void levelbasarili();
    // Stops the manager for good: no further per-frame step, and a pending finish confirmation is
    // dropped. Used by the time-out and by the collision items at the failing hit.
    void shutDown();

    bool t1 = false;      // wheel flag 2
    bool t2 = false;      // wheel flag 3
    bool t3 = false;      // wheel flag 4
    bool t0 = false;      // wheel flag 1
    bool tFront = false;  // vehicle front marker in the bay's front trigger
    bool tBack = false;   // vehicle back marker in the bay's back trigger
    Ref<Object> FinishMenu;
    Ref<Object> TimerCountMen;
    Ref<Object> Controller;
    Ref<Object> FailedMenu;
    int CollisionScore0 = 3;
    int CollisionScore1 = 2;
    int CollisionScore2 = 1;
    int CollisionScore3 = 0;

private:
    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0.0f;  // game-clock seconds at which the parking countdown reaches 0

public:
    Ref<Text> CountDownText;
    Ref<Text> CollistionCountText;
    Ref<Text> FinishScoreText;
    int CollisionCount = 0;
    Ref<MeshRenderer> ParkRenderer;
    Ref<Object> Helper;
    Ref<AudioSource> AlarmSound;
    Ref<Object> star1;
    Ref<Object> star2;
    Ref<Object> star3;
    AudioClip* clipSucces = nullptr;
    AudioClip* clipLost = nullptr;

private:
    Ref<AudioSource> As;

public:
    bool timeLimit = false;
    Ref<Object> TimeDownMenu;
    Ref<Text> bestTime;
    Ref<Text> currentTime;
    Ref<Text> _text;
    float seconds = 59.0f;  // seconds part of the remaining countdown time
    float minutes = 0.0f;   // whole minutes of the remaining countdown time

    // The state flags, for tests and the developer overlay.
    [[nodiscard]] bool finishPending() const;
    [[nodiscard]] bool finished() const { return FinisheD; }

private:
    double levelStartTime_ = 0.0;  // game-clock seconds at which the level started

    Sequence StartSequence();
    Sequence CheckTimeToFinisheD();
    void confirmFinish();
    void award(ProgressStore& store, int idx);
    void updateBestTime(ProgressStore& store, int idx);
    static std::string ReadBestTime(const ProgressStore& store, Mode mode);
    // The mode whose records this level keeps: that of the scene it sits in (the dozer outside them).
    [[nodiscard]] Mode recordMode() const;
    // The stored selected index of that mode: the level being played.
    [[nodiscard]] int playedLevelIndex(const ProgressStore& store) const;
    void showDeliveryTime();
    [[nodiscard]] std::string ReadCurrentTIme() const;
    void setParkColor(bool parked);
    void playClip(AudioClip* clip);
    void freezePlayer();
    void loadScene(const std::string& name);
};

}  // namespace sw
