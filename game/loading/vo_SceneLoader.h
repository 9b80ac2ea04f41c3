// vo_SceneLoader: the menu's way into a vehicle mode. A level button calls a per-mode select with
// a level index; the loader checks it against the mode's unlocked count, stores it for the mode's
// scene, looks the scene up in the scene list asset, raises the loading screen and loads the scene
// in the background, then lets it activate once loaded and the entry's skip rule allows.
//
//   Dispatch          SelectLevel*, *sahneac, LoadLevel -> loadEntry
//   Load sequence     LoadSequence, FakeProgress, Update (per-frame step), OnFinish, LoadNextScene
//   Presentation      SetupUI, LoadingRotator, BackgroundTransition, TipsLoop, WaitNextTip,
//                     FadeAudio, FadeOutCanvas (vo_SceneLoaderPresentation.cpp)
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/loading/vo_SceneLoaderInfo.h"
#include "game/loading/vo_SceneLoaderManager.h"

namespace sw {

template <class T>
class TypeBuilder;
class AsyncOperation;
class AudioClip;
class AudioSource;
class CanvasGroup;
class Image;
class Slider;
class Sprite;
class Text;

class vo_SceneLoader : public Component {
    SW_COMPONENT(vo_SceneLoader)
public:
    static void reflect(TypeBuilder<vo_SceneLoader>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Dozer level button: accepts id up to temp (100), stores it and loads "dozer".
    void SelectLevel(int id);
    // Crane level button: accepts idvinc up to the crane's unlocked count, stores it and loads "vinc".
    void SelectLevelvinc(int idvinc);
    // Forklift level button, as SelectLevelvinc for "forklift".
    void SelectLevelForklift(int idforklift);
    // Tractor level button, as SelectLevelvinc for "traktor".
    void SelectLevelTraktor(int idTraktor);
    // Load the scene list entries of the four modes.
    void dozersahneac();
    void vincsahneac();
    void forkliftsahneac();
    void traktorsahneac();
    // Loads the scene list entry called level (trigger volumes, menu buttons).
    void LoadLevel(std::string level);
    // The continue step: fades the music out and lets the loaded scene activate once the screen is opaque.
    void LoadNextScene();

    // The skip type in force: the entry's unless None, else the loader's unless None, else AnyKey.
    [[nodiscard]] SceneSkipType effectiveSkipType() const;
    // True from an accepted dispatch on: the loader serves one load in the life of its scene.
    [[nodiscard]] bool loadUnderway() const { return CurrentLoadLevel.has_value(); }

    // Settings.
    SceneSkipType SkipType = SceneSkipType::Button;
    float SceneSmoothLoad = 3.0f;      // rate at which the shown progress follows the engine's
    float FadeInSpeed = 2.0f;          // alpha per second: the root canvas, the fade image before activation
    float FadeOutSpeed = 2.0f;         // alpha per second: canvas fade-outs
    bool useTimeScale = false;         // fades and smoothing on scaled (true) or unscaled frame time
    bool useBackgrounds = true;
    bool ShowDescription = true;
    float TimePerBackground = 5.0f;    // seconds a picture stays
    float FadeBackgroundSpeed = 2.0f;  // alpha per second of a picture's fade-out (fade-in at 0.8 of it)
    float TimeBetweenBackground = 0.5f;  // seconds without a picture between two
    bool RandomTips = false;
    float TimePerTip = 5.0f;           // seconds a tip stays shown
    float FadeTipsSpeed = 2.0f;        // alpha per second of the tip fades
    bool FadeLoadingBarOnFinish = false;
    float LoadingCircleSpeed = 300.0f;  // degrees per second, clockwise on screen
    std::string LoadingTextFormat = "{0}";  // "{0}" receives the percentage
    float AudioVolume = 1.0f;          // music volume after the fade-in
    float FadeAudioSpeed = 0.5f;       // volume per second of the fade-in (fade-out at 3 times it)
    float FinishSoundVolume = 0.5f;

    // References set in the scene.
    AudioClip* FinishSound = nullptr;
    AudioClip* BackgroundAudio = nullptr;
    Ref<Text> SceneNameText;
    Ref<Text> DescriptionText;
    Ref<Text> ProgressText;
    Ref<Text> TipText;
    Ref<Image> BackgroundImage;
    Ref<Image> FilledImage;
    Ref<Slider> LoadBarSlider;
    Ref<Object> ContinueUI;
    Ref<Object> RootUI;  // required, with a canvas group
    Ref<Object> FlashImage;
    Ref<Object> SkipKeyText;
    Ref<Transform> LoadingCircle;
    Ref<CanvasGroup> LoadingCircleCanvas;
    Ref<CanvasGroup> FadeImageCanvas;  // required for the activation step

private:
    // Dispatch and loading (vo_SceneLoader.cpp).
    void loadEntry(std::string_view name);
    // True, with a log line, when a load is already under way and a new dispatch must be refused.
    bool refuseWhileLoading(std::string_view what);
    void storeIndex(std::string_view key, int value);
    Sequence LoadSequence(std::string scene);
    Sequence FakeProgress();
    Sequence ActivationSequence();
    void OnFinish();
    void showProgress();
    // The load could not start or failed: the screen closes and the menu can dispatch again.
    void abandonLoad(const std::string& why);
    [[nodiscard]] float frameTime() const;

    // Presentation (vo_SceneLoaderPresentation.cpp).
    void prepareAudio();
    void SetupUI(const vo_SceneLoaderInfo& info);
    void LoadingRotator();
    Sequence BackgroundTransition();
    Sequence TipsLoop();
    // Starts the pause between two passes of the tip cycle: flips isTipFadeOut; returns the game time it began.
    double WaitNextTip();
    Sequence FadeAudio(bool FadeIn);
    Sequence FadeOutCanvas(Ref<CanvasGroup> alpha, float delay);
    [[nodiscard]] int drawTip();

    [[nodiscard]] std::string managerName() const;
    [[nodiscard]] std::string asyncSceneName() const;
    [[nodiscard]] std::string currentLoadLevelName() const;

public:
    // Run-time state, readable by name.
    const vo_SceneLoaderManager* Manager = nullptr;
    std::shared_ptr<AsyncOperation> async;
    bool isOperationStarted = false;
    bool FinishLoad = false;
    Ref<CanvasGroup> RootAlpha;
    Ref<CanvasGroup> BackgroundAlpha;
    Ref<CanvasGroup> LoadingBarAlpha;
    bool isTipFadeOut = false;
    int CurrentTip = 0;
    TheTipList cacheTips;
    int CurrentBackground = 0;
    std::vector<Sprite*> cacheBackgrounds;
    Ref<AudioSource> Source;
    float lerpValue = 0.0f;  // the shown progress, 0 to 1
    bool canSkipWithKey = false;
    std::optional<vo_SceneLoaderInfo> CurrentLoadLevel;
    int temp = 0;           // highest dozer index accepted
    int tempvinc = 0;       // unlocked counts read at creation
    int tempforklift = 0;
    int tempTraktor = 0;
    int tempID = 0;         // last accepted indices
    int tempIDvinc = 0;
    int tempIDforklift = 0;
    int tempIDTraktor = 0;

private:
    // Names its sequences are started and stopped by.
    static constexpr const char* kFadeOutCanvasSequence = "FadeOutCanvas";
    static constexpr const char* kLoadSequence = "LoadSequence";
    static constexpr const char* kFakeProgressSequence = "FakeProgress";
    static constexpr const char* kFadeAudioSequence = "FadeAudio";
    static constexpr const char* kActivationSequence = "ActivationSequence";
    static constexpr const char* kBackgroundTransitionSequence = "BackgroundTransition";
    static constexpr const char* kTipsLoopSequence = "TipsLoop";

    std::minstd_rand random_;
    std::string progressText_;  // reused every frame, so the percentage allocates nothing
};

}  // namespace sw
