/*
 * Runs a parking level from its start to a finish or a failure. Each frame Update reads the six
 * sensor flags: while all are set, a waiting sequence runs towards confirmFinish, and losing one
 * cancels it. Confirming pays coins, stores stars and best time under the scene's mode and opens
 * the finish menu. With a time limit, TimeDown runs in the same Update and can end the level
 * through TimeFailed instead. A delivery ends through finishx, which shows the time taken and pays
 * nothing. FinisheD and Score guard against a second finish.
 */
#include "game/levels/ParkingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/PlayerBody.h"
#include "game/shared/ProgressKeys.h"
#include "game/shared/SceneLoad.h"

namespace sw {

namespace {

constexpr double kConfirmSeconds = 4.0;        // the vehicle must stand in the bay this long
constexpr double kStartSettleSeconds = 0.03;   // the start sequence's closing wait
constexpr const char* kConfirmSequence = "CheckTimeToFinisheD";
constexpr const char* kStartSequence = "StartSequence";

// Minutes in plain decimal form, with a leading "0" below 10.
std::string minutesText(float m) { return (m < 10.0f ? "0" : "") + plainDecimal(m); }
// Seconds rounded down, with a leading "0" below 10.
std::string secondsText(float s) { return (s < 10.0f ? "0" : "") + flooredInt(s); }

}  // namespace

void ParkingManager::Start() {
    // Scaled game time, read again by showDeliveryTime to work out how long the delivery took.
    levelStartTime_ = time().time();
    startSequence(kStartSequence, StartSequence());
}

Mode ParkingManager::recordMode() const {
    // A level outside the four mode scenes (a test site, a tool scene) keeps the dozer's plain keys.
    const ModeKeys* keys = modeKeysForScene(scene().name());
    return keys ? keys->mode : Mode::Dozer;
}

// Reads the index stored under the mode's levelIdKey, the same key SelectLevel writes in the menu.
int ParkingManager::playedLevelIndex(const ProgressStore& store) const {
    return store.getInt(modeKeys(recordMode()).levelIdKey);
}

Sequence ParkingManager::StartSequence() {
    setActiveIfSet(TimeDownMenu, timeLimit);
    endTime = static_cast<float>(time().time() + kConfirmSeconds);
    setTextIfSet(CountDownText, "3");
    auto& source = gameObject().addComponent<AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    source.loop = false;
    As = source;
    // Nothing follows this wait, but the co_await is what makes the function a coroutine; removing
    // it leaves a function that returns no Sequence.
    co_await sw::seconds(kStartSettleSeconds);
}

void ParkingManager::Update() {
    // After a confirmed finish neither the bay nor the countdown is looked at again, so the
    // remaining time stands still and cannot turn into a failure.
    if (FinisheD) return;
    const bool parked = t0 && t2 && t3 && t1 && tFront && tBack;
    const double now = time().time();
    if (parked) {
        // Started only when no wait is pending; starting it anew each frame would keep the wait
        // from ever running out.
        if (!finishPending()) startSequence(kConfirmSequence, CheckTimeToFinisheD());
        isFinish = true;
        setParkColor(true);
        if (canLoadinnn) {
            setActiveIfSet(TimerCountMen, true);
            setTextObjectActive(CountDownText, true);
        }
        // Cuts the remaining time to whole seconds: with endTime 14 and the clock at 10.5, 3.5 is
        // left and "3" is shown. This is why the text is reset to "3" and not "4" although the
        // wait lasts four seconds. The lower bound of 0 keeps a late frame from showing a negative
        // number.
        const double left = std::max(0.0, std::trunc(static_cast<double>(endTime) - now));
        setTextIfSet(CountDownText, std::to_string(static_cast<long long>(left)));
    } else {
        // One lost sensor is enough to cancel the wait, so the vehicle has to stand still in the
        // bay for the full time in one go.
        stopSequence(kConfirmSequence);
        isFinish = false;
        setActiveIfSet(TimerCountMen, false);
        // The deadline moves along every frame outside the bay. It stops moving once the vehicle
        // is parked, which starts the visible countdown from the last frame outside.
        endTime = static_cast<float>(now + kConfirmSeconds);
        setTextIfSet(CountDownText, "3");
        setParkColor(false);
    }
    if (timeLimit) TimeDown();
}

bool ParkingManager::finishPending() const { return isSequenceRunning(kConfirmSequence); }

Sequence ParkingManager::CheckTimeToFinisheD() {
    co_await sw::seconds(kConfirmSeconds);
    // The state may have changed during the wait, so it is tested again: the vehicle must still be
    // parked, no award given yet and the component active.
    if (!isFinish || Score || !isActiveAndEnabled()) co_return;
    confirmFinish();
}

void ParkingManager::confirmFinish() {
    // Both flags are set before anything is paid: FinisheD stops Update, and Score makes a later
    // confirmation wait end without a second award.
    FinisheD = true;
    Score = true;
    ProgressStore& store = progressStoreOf(*this);
    award(store, playedLevelIndex(store));
    addStoredInt(store, kTotalPassedKey, 1);
    // True only for the newest unlocked dozer level, since the index counts from 0 and the other
    // value is a count. With index 4 and count 5, the count becomes 6; replaying index 2 gives 3,
    // which differs from 5, and unlocks nothing.
    if (store.getInt(modeKeys(Mode::Dozer).levelIdKey) + 1 == store.getInt(modeKeys(Mode::Dozer).levelNumKey)) {
        addStoredInt(store, modeKeys(Mode::Dozer).levelNumKey, 1);
        addStoredInt(store, kPassedLevelsKey, 1);
    }
    setActiveIfSet(FinishMenu, true);
    setActiveIfSet(TimerCountMen, false);
    setTextObjectActive(CountDownText, false);
    setActiveIfSet(Controller, false);
}

void ParkingManager::award(ProgressStore& store, int idx) {
    const int k = CollisionCount;
    // The count indexes the four awards below, so values outside 0 to 3 must leave here. They also
    // skip the best time, the clip and the freeze.
    if (k < 0 || k > 3) return;
    const int awards[] = {CollisionScore0, CollisionScore1, CollisionScore2, CollisionScore3};
    const int a = awards[k];
    addStoredInt(store, kCoinsKey, a);
    setTextIfSet(FinishScoreText, "Awarded Coins : " + std::to_string(a));
    // Ordered by collisions, not by stars: 0 collisions show star3 and store 3, 1 shows star2 and
    // stores 2, 2 show star1 and store 1. With 3 collisions no picture is shown and no rating is
    // written, but the fourth award is still paid.
    const Ref<Object>* pictures[] = {&star3, &star2, &star1};
    if (k < 3) {
        setActiveIfSet(*pictures[k], true);
        store.setInt(starKey(recordMode(), idx), 3 - k);
    }
    playClip(k < 3 ? clipSucces : clipLost);
    // Must come before ReadBestTime below, or the finish menu would show the old record after a
    // better run.
    updateBestTime(store, idx);
    addStoredInt(store, kLevelXPKey, a);
    setTextIfSet(bestTime, ReadBestTime(store, recordMode()));
    setTextIfSet(currentTime, ReadCurrentTIme());
    setTextObjectActive(bestTime, true);
    setTextObjectActive(currentTime, true);
    freezePlayer();
}

// Minutes and seconds hold the time left, so the larger value is the better one. Against a stored
// 1:20, a run with 1:35 left changes only the seconds, one with 2:05 left replaces both, and one
// with 0:50 left changes nothing.
void ParkingManager::updateBestTime(ProgressStore& store, int idx) {
    const std::string mKey = minutesKey(recordMode(), idx);
    const std::string sKey = secondsKey(recordMode(), idx);
    const float storedSeconds = store.getFloat(sKey);
    if (store.getFloat(mKey) == minutes && storedSeconds != seconds && storedSeconds < seconds)
        store.setFloat(sKey, seconds);
    // More minutes win whatever the seconds are, so both values are written together; keeping the
    // old seconds would mix two runs.
    if (store.getFloat(mKey) < minutes) {
        store.setFloat(mKey, minutes);
        store.setFloat(sKey, seconds);
    }
}

// Takes the index from the store rather than from the caller, so it shows the record of the level
// currently selected for that mode.
std::string ParkingManager::ReadBestTime(const ProgressStore& store, Mode mode) {
    const int idx = store.getInt(modeKeys(mode).levelIdKey);
    return "Best Time : " + minutesText(store.getFloat(minutesKey(mode, idx))) + ":" +
           secondsText(store.getFloat(secondsKey(mode, idx)));
}

std::string ParkingManager::ReadCurrentTIme() const {
    return "CurrentTime : " + minutesText(minutes) + ":" + secondsText(seconds);
}

void ParkingManager::TimeDown() {
    const auto shown = [](float m, float sec) { return minutesText(m) + ":" + secondsText(sec); };
    // The tick works on the minutes and seconds members, the same ones the best time is compared
    // with; when it reports the end, the level fails.
    if (countdownTick(minutes, seconds, time().deltaTime(), _text, shown)) TimeFailed();
}

void ParkingManager::TimeFailed() {
    playClip(clipLost);
    setActiveIfSet(FailedMenu, true);
    addStoredInt(progressStoreOf(*this), kTotalFailedKey, 1);
    setActiveIfSet(TimerCountMen, false);
    setTextObjectActive(CountDownText, false);
    // Cancels the confirmation wait too, so a vehicle already standing in the bay when the time
    // runs out is not awarded afterwards.
    shutDown();
    setTextIfSet(_text, "00:00");
}

void ParkingManager::shutDown() {
    stopSequence(kConfirmSequence);
    // Being disabled also fails the isActiveAndEnabled test in CheckTimeToFinisheD.
    setEnabled(false);
}

// Opens the same finish menu as confirmFinish, but without coins, stars or a best time.
void ParkingManager::finishx() {
    setActiveIfSet(FinishMenu, true);
    setActiveIfSet(TimerCountMen, false);
    setTextObjectActive(CountDownText, false);
    showDeliveryTime();
}

void ParkingManager::showDeliveryTime() {
    // A delivery pays and records nothing, so the parking lines (award, best and remaining time)
    // would only show their scene placeholders: the finish menu shows the time the delivery took.
    const double took = std::max(0.0, time().time() - levelStartTime_);
    // Rounded down before splitting: 125.7 seconds become 125, then 2 minutes and 5 seconds, shown
    // as "02:05". Minutes are not wrapped into hours, so 6000 seconds show as "100:00".
    const auto wholeSeconds = static_cast<long long>(std::floor(took));
    const long long m = wholeSeconds / 60;
    const long long sec = wholeSeconds % 60;
    std::string line = "Delivered in ";
    line += (m < 10 ? "0" : "") + std::to_string(m) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
    setTextIfSet(FinishScoreText, line);
    setTextObjectActive(bestTime, false);
    setTextObjectActive(currentTime, false);
}

void ParkingManager::levelbasarili() {
    // The index is raised before the active scene is loaded again by name, so the reloaded scene
    // finds the new value in the store.
    addStoredInt(progressStoreOf(*this), modeKeys(Mode::Dozer).levelIdKey, 1);
    if (Scene* active = world().activeScene()) loadScene(active->name());
}

void ParkingManager::setParkColor(bool parked) {
    MeshRenderer* marking = ParkRenderer.get();
    if (!marking) return;
    // The tint belongs to this bay alone: a shared material would tint every renderer using it.
    marking->material = nullptr;
    marking->color = parked ? Color(0.0f, 1.0f, 0.0f, 1.0f) : Color::white();
}

// One source plays both the success and the lost clip, so setting a clip replaces the previous
// one. The source is created by StartSequence; until then this does nothing.
void ParkingManager::playClip(AudioClip* clip) {
    AudioSource* source = As.get();
    if (!source) return;
    source->clip = clip;
    source->play();
}

void ParkingManager::freezePlayer() { freezeTaggedPlayer(world()); }

void ParkingManager::loadScene(const std::string& name) { requestSceneLoad(world(), name); }

// Each registered name is a string separate from the member pointer beside it, so renaming a
// member does not rename its entry. The strings match the members' odd spellings exactly.
void ParkingManager::reflect(TypeBuilder<ParkingManager>& t) {
    t.field("t1", &ParkingManager::t1)
        .field("t2", &ParkingManager::t2)
        .field("t3", &ParkingManager::t3)
        .field("t0", &ParkingManager::t0)
        .field("tFront", &ParkingManager::tFront)
        .field("tBack", &ParkingManager::tBack)
        .field("FinishMenu", &ParkingManager::FinishMenu)
        .field("TimerCountMen", &ParkingManager::TimerCountMen)
        .field("Controller", &ParkingManager::Controller)
        .field("FailedMenu", &ParkingManager::FailedMenu)
        .field("CollisionScore0", &ParkingManager::CollisionScore0)
        .field("CollisionScore1", &ParkingManager::CollisionScore1)
        .field("CollisionScore2", &ParkingManager::CollisionScore2)
        .field("CollisionScore3", &ParkingManager::CollisionScore3)
        .privateField("isFinish", &ParkingManager::isFinish)
        .privateField("FinisheD", &ParkingManager::FinisheD)
        .privateField("Score", &ParkingManager::Score)
        .privateField("canLoadinnn", &ParkingManager::canLoadinnn)
        .privateField("endTime", &ParkingManager::endTime)
        .field("CountDownText", &ParkingManager::CountDownText)
        .field("CollistionCountText", &ParkingManager::CollistionCountText)
        .field("FinishScoreText", &ParkingManager::FinishScoreText)
        .field("CollisionCount", &ParkingManager::CollisionCount)
        .field("ParkRenderer", &ParkingManager::ParkRenderer)
        .field("Helper", &ParkingManager::Helper)
        .field("AlarmSound", &ParkingManager::AlarmSound)
        .field("star1", &ParkingManager::star1)
        .field("star2", &ParkingManager::star2)
        .field("star3", &ParkingManager::star3)
        .field("clipSucces", &ParkingManager::clipSucces)
        .field("clipLost", &ParkingManager::clipLost)
        .privateField("As", &ParkingManager::As)
        .field("timeLimit", &ParkingManager::timeLimit)
        .field("TimeDownMenu", &ParkingManager::TimeDownMenu)
        .field("bestTime", &ParkingManager::bestTime)
        .field("currentTime", &ParkingManager::currentTime)
        .field("_text", &ParkingManager::_text)
        .field("seconds", &ParkingManager::seconds)
        .field("minutes", &ParkingManager::minutes)
        .method("finishx", &ParkingManager::finishx)
        .method("TimeFailed", &ParkingManager::TimeFailed)
        .method("TimeDown", &ParkingManager::TimeDown)
        .method("levelbasarili", &ParkingManager::levelbasarili);
}

}  // namespace sw
