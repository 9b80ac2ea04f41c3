/*
 * Answers menu presses with a timed status line and colours the sky and quality buttons after the
 * settings in force. The press methods go through say, which sets the text and the time it
 * expires; Update clears it after that. Rate is watched for longer, because the opener may fail
 * some time after the press: rated stores the failure count and Update looks for a rise. Times are
 * unscaled, so the game's time scale does not stretch a message.
 */
#include "game/levels/MenuFeedback.h"

#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LinkOpener.h"
#include "game/levels/kontrol.h"
#include "game/shared/ProgressKeys.h"

namespace sw {
namespace {

// Real seconds after a Rate press in which the desktop's opener may still report that it failed.
constexpr double kRateWatchSeconds = 10.0;
// The dozer count giris.unlocklevels stores; at or above it the dozer counts as unlocked.
constexpr int kDozerUnlockedCount = 30;

}  // namespace

void MenuFeedback::Start() {
    if (Status) Status->text.clear();
    markUnlocked();
    markChoices();
}

// A new message replaces the old one and restarts the full display time. Without a status line
// nothing is shown or timed.
void MenuFeedback::say(std::string message) {
    if (!Status) return;
    Status->text = std::move(message);
    shownUntil_ = time().unscaledTime() + StatusSeconds;
}

void MenuFeedback::levelRow(std::string scene, int index, std::string name) {
    const ModeKeys* keys = modeKeysForScene(scene);
    const ProgressStore* store = world().service<ProgressStore>();
    if (!keys || !store || keys->mode == Mode::Dozer) return;  // dozer levels are all open
    const int unlocked = store->getInt(keys->levelNumKey);
    // With a stored count of 3, index 3 stays silent, while index 4 gives the message and names
    // level 4 as the one to finish.
    if (index <= unlocked) return;  // the loading screen opens it
    say("\"" + name + "\" is locked: finish level " + std::to_string(index) + " of this machine to open it");
}

void MenuFeedback::comingSoon(std::string name) { say("\"" + name + "\" is coming soon"); }

void MenuFeedback::rated() {
    const LinkOpener* opener = world().service<LinkOpener>();
    if (!opener) {
        say("No browser or app store here: the store page cannot be opened");
        return;
    }
    // This count is the baseline for Update: with 2 failures now, a count of 3 seen during the
    // watch replaces the message below. Failures already counted do not trigger it.
    rateFailuresBefore_ = opener->failedOpens();
    rateWatchUntil_ = time().unscaledTime() + kRateWatchSeconds;
    say("Opening the game's store page...");
}

void MenuFeedback::dozerUnlocked() {
    say("All dozer levels unlocked");
    markUnlocked();
}

void MenuFeedback::advertsOff() { say("Adverts are off"); }

void MenuFeedback::markUnlocked() {
    const ProgressStore* store = world().service<ProgressStore>();
    if (!UnlockLabel || !store) return;
    // The label is only ever changed to the unlocked text, never back, so it can be called again
    // at no cost.
    if (store->getInt(modeKeys(Mode::Dozer).levelNumKey) >= kDozerUnlockedCount) UnlockLabel->text = "Dozer unlocked";
}

void MenuFeedback::markChoices() {
    const GraphicsSettings* graphics = world().service<GraphicsSettings>();
    if (!graphics) return;
    const kontrol* sky = Sky.get();
    // A missing sky component gives three null entries. The null test in the loop then keeps a
    // button from being marked as chosen when the skybox is null too.
    const Material* materials[] = {sky ? sky->bir : nullptr, sky ? sky->iki : nullptr, sky ? sky->uc : nullptr};
    for (std::size_t i = 0; i < SkyButtons.size() && i < std::size(materials); ++i)
        if (Image* button = SkyButtons[i].get())
            button->color = materials[i] && graphics->skybox() == materials[i] ? ChosenColor : NormalColor;
    // The position in the list is the quality level itself, so the order of the buttons matters.
    for (std::size_t i = 0; i < QualityButtons.size(); ++i)
        if (Image* button = QualityButtons[i].get())
            button->color = graphics->qualityLevel() == static_cast<int>(i) ? ChosenColor : NormalColor;
}

void MenuFeedback::Update() {
    // The colours are read afresh from the settings every frame, so a change made elsewhere shows
    // without a call to this component.
    markChoices();
    const double now = time().unscaledTime();
    if (rateFailuresBefore_ >= 0) {
        const LinkOpener* opener = world().service<LinkOpener>();
        // The failure test comes before the deadline, so a failure first seen in the frame that
        // passes the deadline is still reported. Setting the baseline to -1 ends the watch, which
        // keeps the message from being repeated each frame.
        if (opener && opener->failedOpens() > rateFailuresBefore_) {
            rateFailuresBefore_ = -1;
            say("No browser or app store here: the store page cannot be opened");
        } else if (now > rateWatchUntil_) {
            rateFailuresBefore_ = -1;
        }
    }
    // Runs after the Rate check, whose say call moves the expiry forward; an older message running
    // out in the same frame does not wipe the new one.
    if (shownUntil_ >= 0.0 && now > shownUntil_) {
        shownUntil_ = -1.0;
        if (Status) Status->text.clear();
    }
}

void MenuFeedback::reflect(TypeBuilder<MenuFeedback>& t) {
    t.field("Status", &MenuFeedback::Status)
        .field("StatusSeconds", &MenuFeedback::StatusSeconds)
        .field("Sky", &MenuFeedback::Sky)
        .field("SkyButtons", &MenuFeedback::SkyButtons)
        .field("QualityButtons", &MenuFeedback::QualityButtons)
        .field("ChosenColor", &MenuFeedback::ChosenColor)
        .field("NormalColor", &MenuFeedback::NormalColor)
        .field("UnlockLabel", &MenuFeedback::UnlockLabel)
        .method("say", &MenuFeedback::say)
        .method("levelRow", &MenuFeedback::levelRow)
        .method("comingSoon", &MenuFeedback::comingSoon)
        .method("rated", &MenuFeedback::rated)
        .method("dozerUnlocked", &MenuFeedback::dozerUnlocked)
        .method("advertsOff", &MenuFeedback::advertsOff);
}

}  // namespace sw
