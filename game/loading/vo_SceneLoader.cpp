/*
 * Drives one scene load from a level choice to the moment the new scene may take over. The select
 * methods check and store an index and go through loadEntry, which copies the scene entry into
 * CurrentLoadLevel and starts the coroutines. LoadSequence fades the screen in and starts the
 * engine's load; from then on Update moves lerpValue, shows it and calls OnFinish. OnFinish
 * applies the skip rule, and LoadNextScene fades to opaque before releasing activation.
 * CurrentLoadLevel doubles as the busy flag, so abandonLoad has to clear it before another choice
 * is accepted.
 */
#include "game/loading/vo_SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/loading/vo_SceneLoaderUtils.h"
#include "game/shared/ProgressKeys.h"

namespace sw {
namespace {

// Highest dozer level index the loader accepts, whatever has been unlocked.
constexpr int kDozerLevelLimit = 100;
// The engine's progress stops at 0.9 while activation is held; this lifts the target to 1.
constexpr float kHeldProgressOffset = 0.1f;
// Shown progress above which an asynchronous load counts as finished.
constexpr float kFinishedProgress = 0.99f;
// Delays of the spinner's and the progress bar's fade-outs after the finish, seconds.
constexpr float kSpinnerFadeDelay = 0.5f;
constexpr float kBarFadeDelay = 1.0f;

// Without a store the count is 0, so the crane, forklift and tractor checks then accept no index
// above 0.
int readCount(World& world, std::string_view key) {
    const ProgressStore* store = world.service<ProgressStore>();
    return store ? store->getInt(key) : 0;
}

}  // namespace

void vo_SceneLoader::Awake() {
    Manager = vo_SceneLoaderUtils::GetSceneLoaderManager(world());
    // The dozer limit is fixed. The three counts below are read once here, so an unlock stored
    // later is not seen by this loader.
    temp = kDozerLevelLimit;
    tempvinc = readCount(world(), modeKeys(Mode::Crane).levelNumKey);
    tempforklift = readCount(world(), modeKeys(Mode::Forklift).levelNumKey);
    tempTraktor = readCount(world(), modeKeys(Mode::Tractor).levelNumKey);
    prepareAudio();
    if (RootUI) {
        RootUI->setActive(false);
        RootAlpha = RootUI->getComponent<CanvasGroup>();
    }
    // A missing RootUI and a RootUI without a canvas group both end here. LoadSequence then skips
    // its fade-in.
    if (!RootAlpha) log().error(describe() + ": RootUI must be set and carry a CanvasGroup");
    if (ContinueUI) ContinueUI->setActive(false);
    if (FlashImage) FlashImage->setActive(false);
    if (FadeImageCanvas) {
        // The cover starts opaque and fades out without delay, revealing the menu.
        // ActivationSequence later raises the same canvas again.
        FadeImageCanvas->alpha = 1.0f;
        startSequence(kFadeOutCanvasSequence, FadeOutCanvas(FadeImageCanvas, 0.0f));
    }
    if (SkipKeyText) SkipKeyText->setActive(false);
    if (LoadBarSlider) LoadingBarAlpha = LoadBarSlider->gameObject().getComponent<CanvasGroup>();
    if (BackgroundImage) BackgroundAlpha = BackgroundImage->gameObject().getComponent<CanvasGroup>();
    if (Manager && Manager->HasTips()) cacheTips = Manager->TipList;
    if (FilledImage) {
        // showProgress writes only fillAmount, so the type is set here rather than left to what
        // the scene saved.
        FilledImage->type = ImageType::Filled;
        FilledImage->fillAmount = 0.0f;
    }
}

void vo_SceneLoader::Start() {
    // Drawn above its siblings. Done here rather than on creation: Awake can run while the parent's
    // children are being walked (the parent being activated), and reordering them then would skip one.
    gameObject().setSiblingIndex(static_cast<int>(gameObject().parent() ? gameObject().parent()->children().size()
                                                                        : scene().roots().size()));
}

// Unscaled time keeps fades and smoothing moving while the time scale is 0; with useTimeScale set
// they stop with the game.
float vo_SceneLoader::frameTime() const {
    return useTimeScale ? time().deltaTime() : time().unscaledDeltaTime();
}

// Never returns None. An entry with Button over a loader with Instant gives Button, an entry with
// None gives the loader's Instant, and None in both gives AnyKey.
SceneSkipType vo_SceneLoader::effectiveSkipType() const {
    if (CurrentLoadLevel && CurrentLoadLevel->SkipType != SceneSkipType::None) return CurrentLoadLevel->SkipType;
    if (SkipType != SceneSkipType::None) return SkipType;
    return SceneSkipType::AnyKey;
}

bool vo_SceneLoader::refuseWhileLoading(std::string_view what) {
    if (!loadUnderway()) return false;
    // Reading the entry is valid here because loadUnderway is true exactly when CurrentLoadLevel
    // holds a value.
    log().info(std::string(what) + " refused: the scene \"" + CurrentLoadLevel->SceneName + "\" is already loading");
    return true;
}

// A missing store is only warned about; the caller still goes on to load the scene.
void vo_SceneLoader::storeIndex(std::string_view key, int value) {
    if (ProgressStore* store = world().service<ProgressStore>()) store->setInt(key, value);
    else log().warnOnce("vo_SceneLoader.store", "vo_SceneLoader: no progress store; the chosen level is not kept");
}

void vo_SceneLoader::SelectLevel(int id) {
    // The limit is inclusive: 100 passes and 101 is dropped. The busy test comes before the index
    // is stored, or a second press would overwrite the index belonging to the load under way.
    if (id > temp || refuseWhileLoading("SelectLevel")) return;
    tempID = id;
    storeIndex(modeKeys(Mode::Dozer).levelIdKey, id);
    dozersahneac();
}

void vo_SceneLoader::SelectLevelvinc(int idvinc) {
    log().info("selam" + std::to_string(idvinc) + std::to_string(tempvinc));
    // With an unlocked count of 2, indices 0, 1 and 2 pass and 3 is refused. The count is compared
    // first, so a locked level does not log a busy loader.
    if (idvinc > tempvinc || refuseWhileLoading("SelectLevelvinc")) return;
    tempIDvinc = idvinc;
    storeIndex(modeKeys(Mode::Crane).levelIdKey, idvinc);
    vincsahneac();
}

void vo_SceneLoader::SelectLevelForklift(int idforklift) {
    if (idforklift > tempforklift || refuseWhileLoading("SelectLevelForklift")) return;
    tempIDforklift = idforklift;
    storeIndex(modeKeys(Mode::Forklift).levelIdKey, idforklift);
    forkliftsahneac();
}

void vo_SceneLoader::SelectLevelTraktor(int idTraktor) {
    if (idTraktor > tempTraktor || refuseWhileLoading("SelectLevelTraktor")) return;
    tempIDTraktor = idTraktor;
    storeIndex(modeKeys(Mode::Tractor).levelIdKey, idTraktor);
    traktorsahneac();
}

void vo_SceneLoader::dozersahneac() { loadEntry(modeKeys(Mode::Dozer).sceneName); }
void vo_SceneLoader::vincsahneac() { loadEntry(modeKeys(Mode::Crane).sceneName); }
void vo_SceneLoader::forkliftsahneac() { loadEntry(modeKeys(Mode::Forklift).sceneName); }
void vo_SceneLoader::traktorsahneac() { loadEntry(modeKeys(Mode::Tractor).sceneName); }

void vo_SceneLoader::LoadLevel(std::string level) { loadEntry(level); }

// Level choices and direct loads meet here. The busy test is repeated because LoadLevel and the
// sahneac methods can be called without a select method. No state changes until the entry is
// found, so an unknown name leaves the loader free.
void vo_SceneLoader::loadEntry(std::string_view name) {
    if (refuseWhileLoading("LoadLevel") || !Manager) return;
    const vo_SceneLoaderInfo* info = Manager->GetSceneInfo(name, log());
    if (!info) return;
    // From here on the loader counts as busy. The entry must be in place before the sequences
    // start, since they read their skip type and duration from it.
    CurrentLoadLevel = *info;
    SetupUI(*CurrentLoadLevel);
    startSequence(kLoadSequence, LoadSequence(CurrentLoadLevel->SceneName));
    // The timer starts alongside the fade-in, but Update does not act on it until LoadSequence has
    // an operation.
    if (CurrentLoadLevel->LoadingType == LoadingType::Fake) startSequence(kFakeProgressSequence, FakeProgress());
}

// The name is taken by value because a coroutine keeps its own copy across suspensions; a
// reference could outlive the string it names.
Sequence vo_SceneLoader::LoadSequence(std::string scene) {
    // The cap at 1 lets the loop end on exactly full alpha. At speed 2 a fade from 0 takes half a
    // second, and the load starts only afterwards.
    while (RootAlpha && RootAlpha->alpha < 1.0f) {
        RootAlpha->alpha = std::min(1.0f, RootAlpha->alpha + frameTime() * FadeInSpeed);
        co_await nextFrame();
    }
    async = vo_SceneLoaderUtils::LoadLevelAsync(world(), scene);
    if (!async) {
        abandonLoad("the scene \"" + scene + "\" could not be loaded");
        co_return;
    }
    // InstantComplete lets the scene activate as soon as it is ready. A Fake entry is held even
    // then, or the scene could replace the screen before the timer has run.
    const bool fake = CurrentLoadLevel && CurrentLoadLevel->LoadingType == LoadingType::Fake;
    vo_SceneLoaderUtils::setAllowSceneActivation(*async,
                                                 effectiveSkipType() == SceneSkipType::InstantComplete && !fake);
    // Opens Update's per-frame step, so it follows the check that async holds an operation.
    isOperationStarted = true;
    co_await until([this] { return !async || vo_SceneLoaderUtils::isDone(*async); });
}

Sequence vo_SceneLoader::FakeProgress() {
    lerpValue = 0.0f;
    const float duration = CurrentLoadLevel ? CurrentLoadLevel->FakeLoadingTime : 1.0f;
    // A time of 0 has nothing to wait for: complete at once rather than divide by it.
    if (duration <= 0.0f) lerpValue = 1.0f;
    // With a duration of 4 s and frames of 0.1 s each pass adds 0.025, so about 40 passes complete
    // the progress.
    while (lerpValue < 1.0f) {
        lerpValue += time().deltaTime() / duration;
        co_await endOfFrame();
    }
}

void vo_SceneLoader::Update() {
    if (!isOperationStarted || !async) return;
    // The return below is needed: abandonLoad resets async, which the rest of the step
    // dereferences.
    if (vo_SceneLoaderUtils::failed(*async)) {
        abandonLoad("loading the scene \"" + (CurrentLoadLevel ? CurrentLoadLevel->SceneName : std::string()) +
                    "\" failed");
        return;
    }
    const SceneSkipType skip = effectiveSkipType();
    if (!CurrentLoadLevel || CurrentLoadLevel->LoadingType == LoadingType::Async) {
        // A loaded but held scene reports 0.9, and the offset makes the target 1. InstantComplete
        // on an Async entry is not held, so its progress reaches 1 without help.
        const float target = vo_SceneLoaderUtils::progress(*async) +
                             (skip == SceneSkipType::InstantComplete ? 0.0f : kHeldProgressOffset);
        // Each frame closes a share of the remaining gap. At rate 3 a 0.05 s frame gives 0.15, so
        // towards a target of 1 the value goes from 0 to 0.15 and then 0.2775. The clamp keeps a
        // long frame from overshooting: 0.5 s would give 1.5.
        const float t = std::clamp(frameTime() * SceneSmoothLoad, 0.0f, 1.0f);
        lerpValue += (target - lerpValue) * t;
        // The easing only approaches its target, so the finish is taken above 0.99 rather than at
        // 1.
        if ((vo_SceneLoaderUtils::isDone(*async) || lerpValue > kFinishedProgress) && !FinishLoad) OnFinish();
    } else if (lerpValue >= 1.0f && !FinishLoad) {
        // A timed entry finishes on its timer alone, whatever progress the engine reports.
        OnFinish();
    }
    showProgress();
    LoadingRotator();
    // OnFinish may have set canSkipWithKey earlier in this same step, so a key pressed on the
    // finishing frame already counts.
    if (canSkipWithKey && input().anyKeyDown()) LoadNextScene();
}

void vo_SceneLoader::showProgress() {
    // A timed entry's last step can carry the progress past 1; the screen never shows more than a
    // whole bar and 100.
    const float shown = std::clamp(lerpValue, 0.0f, 1.0f);
    if (FilledImage) FilledImage->fillAmount = shown;
    if (LoadBarSlider) LoadBarSlider->setValue(shown);
    if (!ProgressText) return;
    // Rounded to the nearest whole number: 0.424 shows 42, and 0.996 already shows 100.
    const std::string percent = std::to_string(std::lround(shown * 100.0f));
    progressText_.clear();
    const std::string_view format = LoadingTextFormat;
    // Copies the format and replaces each "{0}": "Loading {0}%" at 0.42 becomes "Loading 42%".
    // Near the end compare sees fewer than three characters and finds no match, so a cut-off "{0"
    // is copied as plain text.
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            progressText_ += percent;
            i += 3;
        } else {
            progressText_ += format[i++];
        }
    }
    // Assigned only on a change, so frames with the same percentage leave the widget's text alone.
    if (ProgressText->text != progressText_) ProgressText->text = progressText_;
}

void vo_SceneLoader::OnFinish() {
    // Update tests this flag before calling, so the steps below are not repeated on the next
    // frame.
    FinishLoad = true;
    if (FlashImage) FlashImage->setActive(true);
    switch (effectiveSkipType()) {
    case SceneSkipType::Button:
        if (ContinueUI) ContinueUI->setActive(true);
        break;
    case SceneSkipType::Instant:
    case SceneSkipType::InstantComplete:
        LoadNextScene();
        break;
    case SceneSkipType::AnyKey:
    // effectiveSkipType does not return None; the label keeps the switch complete and shares the
    // AnyKey behaviour.
    case SceneSkipType::None:
        canSkipWithKey = true;
        if (SkipKeyText) SkipKeyText->setActive(true);
        break;
    }
    if (FinishSound)
        if (AudioSystem* audio = world().service<AudioSystem>())
            audio->playClipAtPoint(FinishSound, transform().position(), FinishSoundVolume);
    // Both fade-outs start now but wait out their own delays, so the spinner begins to go half a
    // second before the bar.
    if (LoadingCircleCanvas) startSequence(kFadeOutCanvasSequence, FadeOutCanvas(LoadingCircleCanvas, kSpinnerFadeDelay));
    if (LoadingBarAlpha && FadeLoadingBarOnFinish)
        startSequence(kFadeOutCanvasSequence, FadeOutCanvas(LoadingBarAlpha, kBarFadeDelay));
}

// Called by OnFinish for the instant types, by Update on a key press, or by name through
// reflection. Activation is released at the end of ActivationSequence, not here, so the scene
// change waits for the fade.
void vo_SceneLoader::LoadNextScene() {
    // The fade-out takes over from a fade-in still under way: run side by side, the fade-in would
    // raise the volume again every frame before the fade-out checks it, and the music never ends.
    stopSequence(kFadeAudioSequence);
    startSequence(kFadeAudioSequence, FadeAudio(false));
    startSequence(kActivationSequence, ActivationSequence());
}

Sequence vo_SceneLoader::ActivationSequence() {
    if (FadeImageCanvas) {
        // Restarts from clear, whatever the fade in Awake left behind. The loop tests the
        // reference again on each pass because the canvas may be gone after a suspension.
        FadeImageCanvas->alpha = 0.0f;
        while (FadeImageCanvas && FadeImageCanvas->alpha < 1.0f) {
            FadeImageCanvas->alpha = std::min(1.0f, FadeImageCanvas->alpha + frameTime() * FadeInSpeed);
            co_await nextFrame();
        }
    } else {
        log().warnOnce("vo_SceneLoader.FadeImageCanvas",
                       describe() + ": FadeImageCanvas is not set; activating without a fade");
    }
    // Tested after the fade because abandonLoad may have reset the operation in the meantime.
    if (async) vo_SceneLoaderUtils::setAllowSceneActivation(*async, true);
}

// Closes the screen after a failed load and frees the loader. The sequences stop before the state
// they read is cleared. Resetting async and isOperationStarted ends Update's step, and resetting
// CurrentLoadLevel makes loadUnderway false, so that the menu can choose again.
void vo_SceneLoader::abandonLoad(const std::string& why) {
    log().error(why + "; the loading screen closes");
    stopSequence(kLoadSequence);
    stopSequence(kFakeProgressSequence);
    stopSequence(kBackgroundTransitionSequence);
    stopSequence(kTipsLoopSequence);
    stopSequence(kFadeAudioSequence);
    if (Source) Source->stop();
    if (RootUI) RootUI->setActive(false);
    async.reset();
    isOperationStarted = false;
    FinishLoad = false;
    canSkipWithKey = false;
    CurrentLoadLevel.reset();
}

}  // namespace sw

namespace sw {

// Gives the asset's fixed resource name, or an empty string when Awake got no manager.
std::string vo_SceneLoader::managerName() const {
    return Manager ? std::string(vo_SceneLoaderManager::kResourceName) : std::string();
}
// Empty until LoadSequence has an operation, and again after abandonLoad.
std::string vo_SceneLoader::asyncSceneName() const { return async ? async->sceneName() : std::string(); }
std::string vo_SceneLoader::currentLoadLevelName() const {
    return CurrentLoadLevel ? CurrentLoadLevel->SceneName : std::string();
}

// The strings are the names reflection knows the members by. They are separate from the C++
// identifiers, so renaming a member does not rename its entry.
void vo_SceneLoader::reflect(TypeBuilder<vo_SceneLoader>& t) {
    t.field("SkipType", &vo_SceneLoader::SkipType)
        .field("SceneSmoothLoad", &vo_SceneLoader::SceneSmoothLoad)
        .field("FadeInSpeed", &vo_SceneLoader::FadeInSpeed)
        .field("FadeOutSpeed", &vo_SceneLoader::FadeOutSpeed)
        .field("useTimeScale", &vo_SceneLoader::useTimeScale)
        .field("useBackgrounds", &vo_SceneLoader::useBackgrounds)
        .field("ShowDescription", &vo_SceneLoader::ShowDescription)
        .field("TimePerBackground", &vo_SceneLoader::TimePerBackground)
        .field("FadeBackgroundSpeed", &vo_SceneLoader::FadeBackgroundSpeed)
        .field("TimeBetweenBackground", &vo_SceneLoader::TimeBetweenBackground)
        .field("RandomTips", &vo_SceneLoader::RandomTips)
        .field("TimePerTip", &vo_SceneLoader::TimePerTip)
        .field("FadeTipsSpeed", &vo_SceneLoader::FadeTipsSpeed)
        .field("FadeLoadingBarOnFinish", &vo_SceneLoader::FadeLoadingBarOnFinish)
        .field("LoadingCircleSpeed", &vo_SceneLoader::LoadingCircleSpeed)
        .field("LoadingTextFormat", &vo_SceneLoader::LoadingTextFormat)
        .field("AudioVolume", &vo_SceneLoader::AudioVolume)
        .field("FadeAudioSpeed", &vo_SceneLoader::FadeAudioSpeed)
        .field("FinishSoundVolume", &vo_SceneLoader::FinishSoundVolume)
        .field("FinishSound", &vo_SceneLoader::FinishSound)
        .field("BackgroundAudio", &vo_SceneLoader::BackgroundAudio)
        .field("SceneNameText", &vo_SceneLoader::SceneNameText)
        .field("DescriptionText", &vo_SceneLoader::DescriptionText)
        .field("ProgressText", &vo_SceneLoader::ProgressText)
        .field("TipText", &vo_SceneLoader::TipText)
        .field("BackgroundImage", &vo_SceneLoader::BackgroundImage)
        .field("FilledImage", &vo_SceneLoader::FilledImage)
        .field("LoadBarSlider", &vo_SceneLoader::LoadBarSlider)
        .field("ContinueUI", &vo_SceneLoader::ContinueUI)
        .field("RootUI", &vo_SceneLoader::RootUI)
        .field("FlashImage", &vo_SceneLoader::FlashImage)
        .field("SkipKeyText", &vo_SceneLoader::SkipKeyText)
        .field("LoadingCircle", &vo_SceneLoader::LoadingCircle)
        .field("LoadingCircleCanvas", &vo_SceneLoader::LoadingCircleCanvas)
        .field("FadeImageCanvas", &vo_SceneLoader::FadeImageCanvas);
    // Run-time state: the asset, the load operation and the entry read as their names.
    t.property<std::string>("Manager", &vo_SceneLoader::managerName, nullptr)
        .property<std::string>("async", &vo_SceneLoader::asyncSceneName, nullptr)
        .privateField("isOperationStarted", &vo_SceneLoader::isOperationStarted)
        .privateField("FinishLoad", &vo_SceneLoader::FinishLoad)
        .privateField("RootAlpha", &vo_SceneLoader::RootAlpha)
        .privateField("BackgroundAlpha", &vo_SceneLoader::BackgroundAlpha)
        .privateField("LoadingBarAlpha", &vo_SceneLoader::LoadingBarAlpha)
        .privateField("isTipFadeOut", &vo_SceneLoader::isTipFadeOut)
        .privateField("CurrentTip", &vo_SceneLoader::CurrentTip)
        .privateField("cacheTips", &vo_SceneLoader::cacheTips)
        .privateField("CurrentBackground", &vo_SceneLoader::CurrentBackground)
        .privateField("cacheBackgrounds", &vo_SceneLoader::cacheBackgrounds)
        .privateField("Source", &vo_SceneLoader::Source)
        .privateField("lerpValue", &vo_SceneLoader::lerpValue)
        .privateField("canSkipWithKey", &vo_SceneLoader::canSkipWithKey)
        .property<std::string>("CurrentLoadLevel", &vo_SceneLoader::currentLoadLevelName, nullptr)
        .privateField("temp", &vo_SceneLoader::temp)
        .privateField("tempvinc", &vo_SceneLoader::tempvinc)
        .privateField("tempforklift", &vo_SceneLoader::tempforklift)
        .privateField("tempTraktor", &vo_SceneLoader::tempTraktor)
        .privateField("tempID", &vo_SceneLoader::tempID)
        .privateField("tempIDvinc", &vo_SceneLoader::tempIDvinc)
        .privateField("tempIDforklift", &vo_SceneLoader::tempIDforklift)
        .privateField("tempIDTraktor", &vo_SceneLoader::tempIDTraktor);
    // Entry points callable by name, taking a level index, a scene name or nothing. The coroutines
    // and loadEntry are not registered, so callers by name pass through the same checks.
    t.method("SelectLevel", &vo_SceneLoader::SelectLevel)
        .method("SelectLevelvinc", &vo_SceneLoader::SelectLevelvinc)
        .method("SelectLevelForklift", &vo_SceneLoader::SelectLevelForklift)
        .method("SelectLevelTraktor", &vo_SceneLoader::SelectLevelTraktor)
        .method("dozersahneac", &vo_SceneLoader::dozersahneac)
        .method("vincsahneac", &vo_SceneLoader::vincsahneac)
        .method("forkliftsahneac", &vo_SceneLoader::forkliftsahneac)
        .method("traktorsahneac", &vo_SceneLoader::traktorsahneac)
        .method("LoadLevel", &vo_SceneLoader::LoadLevel)
        .method("LoadNextScene", &vo_SceneLoader::LoadNextScene);
}

}  // namespace sw
