/*
 * Runs a small state machine over pages that are rebuilt at each opening. A click goes through
 * listenFor, which changes a value on the tuning page and arms a capture on the others. Update
 * then hands the captured key to finishCapture, which applies it or parks it as a clash until Swap
 * or Keep. Edits go to the bindings that model() returns, save() stores them, and show() redraws
 * the rows. listenRow_ only has meaning on the current page, so a page change stops listening
 * first.
 */
#include "game/controls/ControlsScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/controls/ControlsApplier.h"

namespace sw {

namespace {

// Rounds a tuned value to its step, so repeated steps land on the same numbers.
float stepped(float value, float step) { return std::round(value / step) * step; }

// Two decimals hide the small float error that rounding to a step leaves. snprintf cuts longer
// text to the buffer and still terminates it.
std::string number(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// Only these two can be the held half of a chord, so Update waits on them instead of binding them
// at once.
bool isShoulder(KeyCode k) { return k == KeyCode::PadLeftShoulder || k == KeyCode::PadRightShoulder; }

}  // namespace

// Edits and redraws both go through here, so they work the same with or without an applier.
// applier_ is a raw pointer that Open looks up again; own_ is loaded only when there is none.
ControlBindings& ControlsScreen::model() { return applier_ ? applier_->bindings() : own_; }

// Cuts each group into parts of at most rows.size() actions and gives a group with no matching
// action no page. The pages keep pointers into controlActions(), so that table has to outlive
// them.
void ControlsScreen::buildPages() {
    pages_.clear();
    const std::size_t perPage = rows.size();
    for (int g = 0; g < kControlGroupCount; ++g) {
        const auto group = static_cast<ControlGroup>(g);
        std::vector<const ControlAction*> list;
        for (const ControlAction& a : controlActions())
            if (a.group == group && (!applier_ || applier_->hasMachine(a.machine))) list.push_back(&a);
        if (list.empty() || perPage == 0) continue;
        // Division rounded up: 23 actions on 10 rows give (23 + 9) / 10 = 3 parts.
        const int parts = static_cast<int>((list.size() + perPage - 1) / perPage);
        for (int p = 0; p < parts; ++p) {
            Page page;
            page.group = group;
            page.part = parts > 1 ? p + 1 : 0;
            page.parts = parts;
            const std::size_t begin = static_cast<std::size_t>(p) * perPage;
            // The end is capped at the list size: the third part of 23 actions on 10 rows takes
            // indices 20 to 22, not 20 to 29.
            page.actions.assign(list.begin() + static_cast<std::ptrdiff_t>(begin),
                                list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), begin + perPage)));
            pages_.push_back(std::move(page));
        }
    }
    // Added whatever the scene holds, so pages_ has at least one entry after this, and the tuning
    // page is the last one.
    Page tuning;
    tuning.tuning = true;
    pages_.push_back(std::move(tuning));
}

// The applier is looked up first, because buildPages filters by its machines and model() chooses
// the bindings by it. The page goes back to 0 since the new list may be shorter than the one page_
// last pointed into.
void ControlsScreen::Open() {
    applier_ = world().findFirst<ControlsApplier>();
    if (!applier_) own_ = ControlsApplier::loadBindings(world());
    buildPages();
    page_ = 0;
    open_ = true;
    stopListening();
    for (const Ref<Object>& o : hideWhileOpen)
        if (o) o->setActive(false);
    if (panel) panel->setActive(true);
    // Update gets its keys through this capture, so each way out of the open state has to switch
    // it off again, as Close and OnDisable do.
    input().setKeyCapture(true);
    setStatus("Click a key or a pad button to change it. Esc closes.");
    show();
}

// Without the open_ check, a second call would switch the hideWhileOpen objects on again and end a
// capture this screen does not hold. open_ is cleared before the panel goes inactive, so an
// OnDisable set off by that has nothing left to do.
void ControlsScreen::Close() {
    if (!open_) return;
    open_ = false;
    stopListening();
    input().setKeyCapture(false);
    if (panel) panel->setActive(false);
    for (const Ref<Object>& o : hideWhileOpen)
        if (o) o->setActive(true);
}

// An armed capture or a waiting clash is left as it is here; the next Open clears both through
// stopListening.
void ControlsScreen::OnDisable() {
    if (open_) input().setKeyCapture(false);
    open_ = false;
}

// Wraps from the last page to the first. Listening stops before page_ changes, because listenRow_
// would otherwise point at another control on the new page.
void ControlsScreen::NextPage() {
    if (pages_.empty()) return;
    stopListening();
    page_ = (page_ + 1) % static_cast<int>(pages_.size());
    show();
}

void ControlsScreen::PreviousPage() {
    if (pages_.empty()) return;
    stopListening();
    // The size is added first because % keeps the sign in C++: on page 0 of 5 this gives (0 + 5 -
    // 1) % 5 = 4, where (0 - 1) % 5 would be -1.
    page_ = (page_ + static_cast<int>(pages_.size()) - 1) % static_cast<int>(pages_.size());
    show();
}

// Null on the tuning page, for a row below the last action of a short page, and for the -1 that
// listenRow_ holds when idle, so callers must test the result.
const ControlAction* ControlsScreen::actionOn(int row) const {
    if (page_ < 0 || page_ >= static_cast<int>(pages_.size()) || row < 0) return nullptr;
    const Page& p = pages_[static_cast<std::size_t>(page_)];
    return !p.tuning && row < static_cast<int>(p.actions.size()) ? p.actions[static_cast<std::size_t>(row)] : nullptr;
}

void ControlsScreen::setStatus(const std::string& text) {
    if (Text* t = status.get()) t->text = text;
}

// Redraws the whole page from the current state without changing the bindings, so it has to run
// after each change to page_, the capture, the clash or the bindings. Each widget is tested by
// itself, so the lists may be shorter than rows or have gaps.
void ControlsScreen::show() {
    if (pages_.empty()) return;
    const Page& p = pages_[static_cast<std::size_t>(page_)];
    if (clashChoice) clashChoice->setActive(clashFor_ != nullptr);
    if (Text* h = keyHeader.get()) h->text = p.tuning ? "Less / switch" : "Keyboard";
    if (Text* h = padHeader.get()) h->text = p.tuning ? "More" : "Game controller";
    if (p.tuning) {
        showTuning();
        return;
    }
    if (Text* t = pageTitle.get()) {
        std::string title(controlGroupName(p.group));
        if (p.part > 0) title += " (" + std::to_string(p.part) + "/" + std::to_string(p.parts) + ")";
        t->text = title;
    }
    ControlBindings& b = model();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlAction* a = i < p.actions.size() ? p.actions[i] : nullptr;
        if (rows[i]) rows[i]->setActive(a != nullptr);
        if (!a) continue;
        // listenRow_ is -1 when nothing is being captured, so no row shows a prompt then.
        const bool here = listenRow_ == static_cast<int>(i);
        if (i < rowLabels.size() && rowLabels[i]) rowLabels[i]->text = std::string(a->label);
        if (i < rowKeys.size() && rowKeys[i])
            rowKeys[i]->text = here && listening_ == Listening::Key ? "press a key" : b.keyText(*a);
        if (i < rowPads.size() && rowPads[i])
            rowPads[i]->text = here && listening_ == Listening::Pad ? "press a button"
                               : a->modifier                      ? "(held by the chord)"
                                                                  : ControlBindings::chordText(b.pad(*a));
        // A modifier has no chord to set on this screen, so its button is hidden; listenFor turns
        // the same request down.
        if (i < rowPadButtons.size() && rowPadButtons[i]) rowPadButtons[i]->setActive(!a->modifier);
    }
}

// The position of each line is its row number in tune(), so the two must be changed together,
// along with kTuningRows and the toggle rows below.
void ControlsScreen::showTuning() {
    if (Text* t = pageTitle.get()) t->text = "Sensitivity and touch layout";
    const ControlTuning& t = model().tuning;
    const std::pair<std::string, std::string> lines[kTuningRows] = {
        {"Steering sensitivity", number(t.steering.sensitivity)},
        {"Steering inverted", t.steering.invert ? "on" : "off"},
        {"Orbit camera sensitivity", number(t.orbit.sensitivity)},
        {"Orbit camera inverted", t.orbit.invert ? "on" : "off"},
        {"Zoom sensitivity", number(t.zoom.sensitivity)},
        {"Zoom inverted", t.zoom.invert ? "on" : "off"},
        {"Stick dead zone", number(t.deadZone)},
        {"Touch controls size", number(t.touchScale)},
        {"Touch controls opacity", number(t.touchOpacity)},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < static_cast<std::size_t>(kTuningRows);
        if (rows[i]) rows[i]->setActive(used);
        if (!used) continue;
        // The inverted rows need one button only: the key button switches them and the pad button
        // is hidden.
        const bool toggle = i == 1 || i == 3 || i == 5;
        if (i < rowLabels.size() && rowLabels[i]) rowLabels[i]->text = lines[i].first + ":  " + lines[i].second;
        if (i < rowKeys.size() && rowKeys[i]) rowKeys[i]->text = toggle ? "switch" : "-";
        if (i < rowPads.size() && rowPads[i]) rowPads[i]->text = "+";
        if (i < rowPadButtons.size() && rowPadButtons[i]) rowPadButtons[i]->setActive(!toggle);
    }
}

// direction is -1 from the key button and +1 from the pad button; the switch rows ignore it. An
// unknown row returns before anything is saved or redrawn.
void ControlsScreen::tune(int row, float direction) {
    ControlTuning& t = model().tuning;
    auto sensitivity = [&](AxisTuning& a) {
        // Rounds before clamping, so the limits hold even if they are not multiples of the step. A
        // value of 1.04 stepped up becomes 1.14 and rounds to 1.1, then is clamped.
        a.sensitivity = std::clamp(stepped(a.sensitivity + direction * kSensitivityStep, kSensitivityStep),
                                   ControlBindings::kMinSensitivity, ControlBindings::kMaxSensitivity);
    };
    switch (row) {
        case 0: sensitivity(t.steering); break;
        case 1: t.steering.invert = !t.steering.invert; break;
        case 2: sensitivity(t.orbit); break;
        case 3: t.orbit.invert = !t.orbit.invert; break;
        case 4: sensitivity(t.zoom); break;
        case 5: t.zoom.invert = !t.zoom.invert; break;
        case 6:
            // Same scheme with the finer step: 0.12 stepped up is 0.17, which rounds to 0.15
            // before the clamp.
            t.deadZone = std::clamp(stepped(t.deadZone + direction * kDeadZoneStep, kDeadZoneStep), 0.0f,
                                    Input::kMaxStickDeadZone);
            break;
        case 7:
            t.touchScale = std::clamp(stepped(t.touchScale + direction * kTouchStep, kTouchStep),
                                      ControlBindings::kMinTouchScale, ControlBindings::kMaxTouchScale);
            break;
        case 8:
            t.touchOpacity = std::clamp(stepped(t.touchOpacity + direction * kTouchStep, kTouchStep),
                                        ControlBindings::kMinTouchOpacity, 1.0f);
            break;
        default: return;
    }
    save();
    show();
}

// On the tuning page the same two buttons mean less and more, so the call turns into a step and
// nothing is captured. Elsewhere a valid click replaces a running capture and drops a waiting
// clash, while a row with no action leaves both alone.
void ControlsScreen::listenFor(int row, Listening what) {
    if (!open_ || page_ >= static_cast<int>(pages_.size())) return;
    if (pages_[static_cast<std::size_t>(page_)].tuning) {
        tune(row, what == Listening::Key ? -1.0f : 1.0f);
        return;
    }
    const ControlAction* a = actionOn(row);
    if (!a || (what == Listening::Pad && a->modifier)) return;
    clashFor_ = nullptr;
    listening_ = what;
    listenRow_ = row;
    pendingShoulder_ = KeyCode::None;
    setStatus(std::string(what == Listening::Key ? "Press a key for " : "Press a pad button (a shoulder held with it makes a chord) for ") +
              std::string(a->label) + ". Esc cancels.");
    show();
}

void ControlsScreen::RebindKey(int row) { listenFor(row, Listening::Key); }
void ControlsScreen::RebindPad(int row) { listenFor(row, Listening::Pad); }

// Clears the capture and the clash together. It does not redraw the rows or set the status, so
// callers follow it with their own message and show() where the screen stays open.
void ControlsScreen::stopListening() {
    listening_ = Listening::None;
    listenRow_ = -1;
    pendingShoulder_ = KeyCode::None;
    clashFor_ = nullptr;
    clashKey_.reset();
    clashChord_.reset();
    if (clashChoice) clashChoice->setActive(false);
}

// Exactly one of key and chord must be set: with no key, the chord is dereferenced unchecked. The
// action is fetched before stopListening, which resets listenRow_ to -1.
void ControlsScreen::finishCapture(std::optional<KeyCode> key, std::optional<PadChord> chord) {
    const ControlAction* a = actionOn(listenRow_);
    stopListening();
    if (!a) return;
    ControlBindings& b = model();
    const ControlAction* clash = key ? b.keyClash(*a, *key) : b.padClash(*a, *chord);
    // A reserved key or pad control is not offered for a swap even if it clashes; it goes on to
    // the rebind call below, whose message is shown.
    const bool refused = key ? (ControlBindings::reservedKey(*key)) : ControlBindings::reservedPad(chord->control);
    if (clash && !refused) {
        // No binding has changed yet. Only one of clashKey_ and clashChord_ holds a value, which
        // is how Swap tells a key from a chord.
        clashFor_ = a;
        clashKey_ = key;
        clashChord_ = chord;
        const std::string what = key ? keyCapText(*key) : ControlBindings::chordText(*chord);
        setStatus(what + " already works " + std::string(clash->label) + ". Swap the two, or keep " +
                  std::string(a->label) + " as it was?");
        show();
        return;
    }
    const RebindResult r = key ? b.rebindKey(*a, *key, ClashPolicy::Refuse) : b.rebindPad(*a, *chord, ClashPolicy::Refuse);
    setStatus(r.message);
    if (r.applied) save();
    show();
}

void ControlsScreen::Swap() {
    if (!clashFor_) return;
    const ControlAction* a = clashFor_;
    ControlBindings& b = model();
    // The rebinding has to come before stopListening, which empties the stored key and chord.
    const RebindResult r = clashKey_ ? b.rebindKey(*a, *clashKey_, ClashPolicy::Swap)
                                     : b.rebindPad(*a, *clashChord_, ClashPolicy::Swap);
    stopListening();
    setStatus(r.message);
    if (r.applied) save();
    show();
}

void ControlsScreen::Keep() {
    if (!clashFor_) return;
    // Copied out first, since stopListening sets clashFor_ to null. The bindings were not touched,
    // so there is nothing to save.
    const std::string label(clashFor_->label);
    stopListening();
    setStatus(label + " keeps its key");
    show();
}

void ControlsScreen::ResetPage() {
    if (pages_.empty()) return;
    stopListening();
    const Page& p = pages_[static_cast<std::size_t>(page_)];
    if (p.tuning) {
        model().tuning = ControlTuning{};
        setStatus("Sensitivity and touch layout back to their defaults");
    } else {
        // Resets by group, not by page: on part 1 of a split group the controls on its other parts
        // go back too.
        model().resetGroup(p.group);
        setStatus(std::string(controlGroupName(p.group)) + " back to the default keys and buttons");
    }
    save();
    show();
}

// With no applier in the scene, the screen's own copy is written directly.
void ControlsScreen::save() {
    if (applier_) applier_->Save();
    else ControlsApplier::saveBindings(world(), own_);
}

void ControlsScreen::Update() {
    if (!open_) return;
    const Input& in = input();
    const std::optional<KeyCode> key = in.capturedKey();
    // A held shoulder is undecided until one of two things happens. Another pad control pressed
    // while it is held makes the chord {shoulder, control}; letting it go alone binds the shoulder
    // itself, with None as the held half.
    if (listening_ == Listening::Pad && pendingShoulder_ != KeyCode::None) {
        if (key && isPadKey(*key) && !isShoulder(*key) && in.heldByPlayer(pendingShoulder_)) {
            finishCapture(std::nullopt, PadChord{pendingShoulder_, *key});
            return;
        }
        if (!in.heldByPlayer(pendingShoulder_)) {
            finishCapture(std::nullopt, PadChord{KeyCode::None, pendingShoulder_});
            return;
        }
    }
    if (!key) return;
    // Handled before the capture below, so Escape cannot be captured as a new key. The first press
    // cancels a capture or a clash, and the next one closes the screen.
    if (*key == KeyCode::Escape) {
        if (listening_ != Listening::None || clashFor_) {
            stopListening();
            setStatus("Cancelled");
            show();
        } else {
            Close();
        }
        return;
    }
    // A key of the wrong kind is ignored and the capture goes on. A second shoulder pressed while
    // the first is held takes its place as the pending one.
    if (listening_ == Listening::Key && !isPadKey(*key)) finishCapture(*key, std::nullopt);
    else if (listening_ == Listening::Pad && isShoulder(*key)) pendingShoulder_ = *key;
    else if (listening_ == Listening::Pad && isPadKey(*key)) finishCapture(std::nullopt, PadChord{KeyCode::None, *key});
}

// open_ and page_ are registered without their underscore; the capture and clash state is not
// registered.
void ControlsScreen::reflect(TypeBuilder<ControlsScreen>& t) {
    t.field("panel", &ControlsScreen::panel)
        .field("hideWhileOpen", &ControlsScreen::hideWhileOpen)
        .field("pageTitle", &ControlsScreen::pageTitle)
        .field("status", &ControlsScreen::status)
        .field("clashChoice", &ControlsScreen::clashChoice)
        .field("rows", &ControlsScreen::rows)
        .field("rowLabels", &ControlsScreen::rowLabels)
        .field("rowKeys", &ControlsScreen::rowKeys)
        .field("rowPads", &ControlsScreen::rowPads)
        .field("rowPadButtons", &ControlsScreen::rowPadButtons)
        .field("keyHeader", &ControlsScreen::keyHeader)
        .field("padHeader", &ControlsScreen::padHeader)
        .privateField("open", &ControlsScreen::open_)
        .privateField("page", &ControlsScreen::page_)
        .method("Open", &ControlsScreen::Open)
        .method("Close", &ControlsScreen::Close)
        .method("NextPage", &ControlsScreen::NextPage)
        .method("PreviousPage", &ControlsScreen::PreviousPage)
        .method("RebindKey", &ControlsScreen::RebindKey)
        .method("RebindPad", &ControlsScreen::RebindPad)
        .method("Swap", &ControlsScreen::Swap)
        .method("Keep", &ControlsScreen::Keep)
        .method("ResetPage", &ControlsScreen::ResetPage);
}

}  // namespace sw
