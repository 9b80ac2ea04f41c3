// What the loading screen shows while vo_SceneLoader loads: title, description, pictures, tips,
// spinner, music and canvas fades.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/loading/vo_SceneLoader.h"

namespace sw {
namespace {

// The background pictures fade in at this fraction of their fade-out rate.
constexpr float kBackgroundFadeInShare = 0.8f;
// Seconds a faded-out tip stays hidden before the next one fades in.
constexpr float kHiddenTipSeconds = 0.75f;
// The music fades out this many times faster than it fades in.
constexpr float kAudioFadeOutFactor = 3.0f;

}  // namespace

void vo_SceneLoader::prepareAudio() {
    Source = gameObject().getComponent<AudioSource>();
    if (!Source) {
        log().warning(describe() + ": needs an AudioSource on its object; the screen stays silent");
        return;
    }
    // The music starts silent because SetupUI calls play() first and FadeAudio(true) then raises
    // the volume step by step.
    Source->volume = 0.0f;
    Source->loop = true;
    if (BackgroundAudio) Source->clip = BackgroundAudio;
}

// Fills the widgets from one entry, then starts the slideshow, tip and music sequences. Each
// widget is optional and is skipped when its reference is empty.
void vo_SceneLoader::SetupUI(const vo_SceneLoaderInfo& info) {
    if (BackgroundImage && useBackgrounds) {
        std::vector<Sprite*> pictures;
        const ResourceLibrary* library = world().service<ResourceLibrary>();
        for (const std::string& name : info.Backgrounds) {
            // Without a resource library each name counts as not found and is logged; the screen
            // goes on with the pictures that were found.
            Sprite* sprite = library ? library->find<Sprite>(name) : nullptr;
            if (sprite) pictures.push_back(sprite);
            else log().error("SceneLoaderManager: entry \"" + info.SceneName + "\": no sprite named \"" + name + "\"");
        }
        // The count is of sprites found, not names listed: three names with two missing give one
        // still picture and no slideshow.
        if (pictures.size() >= 2) {
            cacheBackgrounds.insert(cacheBackgrounds.end(), pictures.begin(), pictures.end());
            // Only the fades need the group. Without it BackgroundTransition skips both fade loops
            // and still changes the picture on time.
            if (!BackgroundAlpha)
                log().error(describe() + ": the slideshow needs a CanvasGroup on the object of BackgroundImage");
            startSequence(kBackgroundTransitionSequence, BackgroundTransition());
        } else if (pictures.size() == 1) {
            BackgroundImage->sprite = pictures.front();
        }
        if (!pictures.empty()) BackgroundImage->color = Color::white();
    }
    if (SceneNameText) SceneNameText->text = info.DisplayName;
    if (DescriptionText) DescriptionText->text = ShowDescription ? info.Description : std::string();
    if (LoadBarSlider) LoadBarSlider->setValue(0.0f);
    if (ProgressText) {
        // lerpValue is 0 just for the showProgress call, which writes the starting text, and then
        // gets its earlier value back.
        const float shown = lerpValue;
        lerpValue = 0.0f;
        showProgress();
        lerpValue = shown;
    }
    // A mode with tips of its own shows those: a crane tip means nothing on a forklift.
    if (!info.Tips.empty()) cacheTips = info.Tips;
    if (!cacheTips.empty() && TipText) {
        // Seeding must come before the first drawTip. The seed depends on the frame count alone,
        // so starting at the same frame repeats the same draws.
        random_.seed(static_cast<std::uint32_t>(time().frameCount()) + 1u);
        if (RandomTips) {
            CurrentTip = drawTip();
            TipText->text = cacheTips[static_cast<std::size_t>(CurrentTip)];
        } else {
            TipText->text = cacheTips.front();
        }
        startSequence(kTipsLoopSequence, TipsLoop());
    }
    // Alpha is cleared before the root is activated, so the screen does not appear at full
    // strength at once.
    if (RootAlpha) RootAlpha->alpha = 0.0f;
    if (RootUI) RootUI->setActive(true);
    if (Source) Source->play();
    startSequence(kFadeAudioSequence, FadeAudio(true));
}

// Scaling by the frame's time keeps the turning rate the same at any frame rate: a speed of 300
// and a frame of 0.02 s turn it by -6.
void vo_SceneLoader::LoadingRotator() {
    if (LoadingCircle) LoadingCircle->rotate(Vec3{0.0f, 0.0f, 1.0f}, -LoadingCircleSpeed * frameTime(), Space::Self);
}

// Each round sets the picture, fades it in, holds it, fades it out and pauses. From the second
// round on, the picture changes while the group is at alpha 0. With FadeBackgroundSpeed at 1, a
// full fade in takes 1 / 0.8 = 1.25 s and a fade out 1 s.
Sequence vo_SceneLoader::BackgroundTransition() {
    while (!cacheBackgrounds.empty()) {
        if (BackgroundImage) BackgroundImage->sprite = cacheBackgrounds[static_cast<std::size_t>(CurrentBackground)];
        while (BackgroundAlpha && BackgroundAlpha->alpha < 1.0f) {
            BackgroundAlpha->alpha =
                std::min(1.0f, BackgroundAlpha->alpha + frameTime() * FadeBackgroundSpeed * kBackgroundFadeInShare);
            co_await endOfFrame();
        }
        co_await seconds(TimePerBackground);
        while (BackgroundAlpha && BackgroundAlpha->alpha > 0.0f) {
            BackgroundAlpha->alpha = std::max(0.0f, BackgroundAlpha->alpha - frameTime() * FadeBackgroundSpeed);
            co_await endOfFrame();
        }
        // Wraps to the first picture after the last: with three pictures, 2 is followed by 0.
        CurrentBackground = (CurrentBackground + 1) % static_cast<int>(cacheBackgrounds.size());
        co_await seconds(TimeBetweenBackground);
    }
}

// Both bounds are inclusive, hence the minus one. cacheTips must not be empty, or the upper bound
// would lie below the lower one; both callers check this first.
int vo_SceneLoader::drawTip() {
    std::uniform_int_distribution<int> pick(0, static_cast<int>(cacheTips.size()) - 1);
    return pick(random_);
}

// The tip cycle runs as one long-lived sequence so that it allocates nothing once started: each
// turn of the loop is one pass (a fade), then the pause, which flips isTipFadeOut as it begins.
Sequence vo_SceneLoader::TipsLoop() {
    while (TipText) {
        Color color = TipText->color;
        float pause = kHiddenTipSeconds;
        // At this point isTipFadeOut tells what the last pass did: when it is true the tip is
        // hidden, so this pass fades it in and then holds it for TimePerTip.
        if (isTipFadeOut) {
            while (TipText && color.a < 1.0f) {
                color.a = std::min(1.0f, color.a + frameTime() * FadeTipsSpeed);
                TipText->color = color;
                co_await nextFrame();
            }
            pause = TimePerTip;
        } else {
            while (TipText && color.a > 0.0f) {
                color.a = std::max(0.0f, color.a - frameTime() * FadeTipsSpeed);
                TipText->color = color;
                co_await nextFrame();
            }
        }
        // WaitNextTip has flipped the flag, so from here on true means that the tip was faded out
        // just now. The text is therefore replaced only while it is invisible.
        const double pauseStart = WaitNextTip();
        if (isTipFadeOut && !cacheTips.empty()) {
            const int count = static_cast<int>(cacheTips.size());
            if (RandomTips) {
                const int previous = CurrentTip;
                int next = drawTip();
                // Draws once per frame until the tip differs from the last one. With a single tip
                // no other can come up, so the count test keeps this from looping forever.
                while (count > 1 && next == previous) {
                    co_await nextFrame();
                    next = drawTip();
                }
                CurrentTip = next;
            } else {
                CurrentTip = (CurrentTip + 1) % count;
            }
            if (TipText) TipText->text = cacheTips[static_cast<std::size_t>(CurrentTip)];
        }
        // The pause runs from its start, also while a random draw waited for a different tip.
        const double waited = time().time() - pauseStart;
        // With a pause of 0.75 s and 0.04 s spent on redraws, 0.71 s remain; a longer redraw gives
        // 0 and not a negative wait.
        co_await seconds(std::max(0.0, static_cast<double>(pause) - waited));
    }
}

// Does not wait itself: it flips the flag for the next pass and returns the time from which
// TipsLoop measures the pause.
double vo_SceneLoader::WaitNextTip() {
    isTipFadeOut = !isTipFadeOut;
    return time().time();
}

// Either direction starts from the current volume, so a fade out begun halfway through a fade in
// makes no jump. With FadeAudioSpeed at 0.5, going from 0 to 1 takes 2 s and back about 0.67 s.
Sequence vo_SceneLoader::FadeAudio(bool FadeIn) {
    if (!BackgroundAudio || !Source) co_return;
    if (FadeIn) {
        while (Source && Source->volume < AudioVolume) {
            Source->volume = std::min(AudioVolume, Source->volume + frameTime() * FadeAudioSpeed);
            co_await endOfFrame();
        }
    } else {
        while (Source && Source->volume > 0.0f) {
            Source->volume = std::max(0.0f, Source->volume - frameTime() * FadeAudioSpeed * kAudioFadeOutFactor);
            co_await endOfFrame();
        }
    }
}

// The reference is taken by value, so the sequence keeps its own copy across its waits. It is
// tested before each step, and the fade ends early if the group is gone.
Sequence vo_SceneLoader::FadeOutCanvas(Ref<CanvasGroup> alpha, float delay) {
    co_await seconds(delay);
    while (alpha && alpha->alpha > 0.0f) {
        alpha->alpha = std::max(0.0f, alpha->alpha - frameTime() * FadeOutSpeed);
        co_await nextFrame();
    }
}

}  // namespace sw
