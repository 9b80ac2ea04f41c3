/*
 * Runs the garage screen, where the player browses machines, buys and upgrades them, and sets
 * paint, parts, plates and the avatar. The button methods change either what is shown (shownMode,
 * shownMachine, previewPart) or the ProgressStore, report through MessageText and call refresh,
 * which rewrites the labels from the store and ends in showLooks for the model and pictures.
 * Browsing and part previews save nothing. A change of machine must call resetPreview before
 * refresh, because refresh uses previewPart to index the part options.
 */
#include "game/garage/VehicleSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/InputField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/GarageLooks.h"
#include "game/garage/GarageProgress.h"
#include "game/garage/PictureImport.h"
#include "game/garage/PlateText.h"
#include "game/garage/StoredPictures.h"
#include "game/shared/SceneLoad.h"

namespace sw {

using namespace garage;

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
// Counted in UTF-8 letters, not bytes.
constexpr int kPlateMaxLetters = 10;
// Indexed by the Upgrade value, as BuyUpgrade and refresh cast between the two, so the order must
// match that enum.
constexpr std::array<std::string_view, 3> kUpgradeNames{"Engine", "Top speed", "Brakes"};
// Display text alone: the figures that drive the machine come from driveNumbers and have to be
// kept in step by hand.
constexpr std::array<std::string_view, 3> kUpgradeEffects{"+10 % torque", "+10 % top speed", "+15 % brake torque"};

// 12500 -> "12,500".
std::string thousands(long long v) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "12500" that is at i =
        // 2 with 3 digits left, giving "12,500". The i > 0 test prevents a leading comma for
        // lengths such as 3 or 6.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string oneDecimal(float v) {
    // Rounds once, in whole tenths, so the carry comes out right: 88.26 gives 883 and "88.3",
    // while 89.97 gives 900 and plain "90".
    const long long tenths = std::llround(v * 10.0f);
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// An unassigned label is skipped, so a scene may leave some out.
void setText(const Ref<Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

// A picture widget shows its sprite, and hides while there is none.
void showPicture(const Ref<RawImage>& image, Sprite* sprite) {
    if (!image) return;
    image->texture = sprite;
    // The whole object is switched off, since a picture widget without a sprite has nothing to
    // show.
    image->gameObject().setActive(sprite != nullptr);
}

std::string priceText(int coins) { return thousands(coins) + " coins"; }

}  // namespace

void VehicleSelect::Start() {
    ProgressStore* store = world().service<ProgressStore>();
    // Opens on the crane carrier the crane levels use.
    if (store) shownMachine = chosenMachine(*store, Mode::Crane);
    // Must be the index of Mode::Crane in kModeKeys, since NextMachine and PrevMachine pick their
    // list by shownMode.
    shownMode = 0;
    // Remembers the rows' vertical anchors as laid out in the scene. This has to come before the
    // first refresh, because placePartRows overwrites those anchors from then on.
    for (std::size_t k = 0; k < PartButtons.size(); ++k)
        if (auto* rt = PartButtons[k] ? PartButtons[k]->getComponent<RectTransform>() : nullptr)
            partRowSlots[k] = {rt->anchorMin.y, rt->anchorMax.y};
    resetPreview();
    refresh();
}

void VehicleSelect::ShowMode(int mode) {
    // The mode comes from a button's argument; one out of range leaves the screen as it is.
    if (mode < 0 || mode >= static_cast<int>(kModeKeys.size())) return;
    ProgressStore* store = world().service<ProgressStore>();
    shownMode = mode;
    const Mode m = kModeKeys[static_cast<std::size_t>(mode)].mode;
    // Opens on the machine in use for that mode, or the stock one when there is no store to ask.
    shownMachine = store ? chosenMachine(*store, m) : stockMachine(m);
    // The previewed options belong to the machine shown before, so they are replaced before
    // refresh draws the new one.
    resetPreview();
    say("");
    refresh();
}

void VehicleSelect::NextMachine() {
    const auto list = machinesOf(kModeKeys[static_cast<std::size_t>(shownMode)].mode);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == shownMachine) {
            // Wraps from the last to the first: in a list of three, i = 2 gives 3 % 3 = 0. A
            // machine that is not in the list stays shown.
            shownMachine = list[(i + 1) % list.size()];
            break;
        }
    resetPreview();
    say("");
    refresh();
}

void VehicleSelect::PrevMachine() {
    const auto list = machinesOf(kModeKeys[static_cast<std::size_t>(shownMode)].mode);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == shownMachine) {
            // The list size is added before 1 is taken off so that the unsigned index cannot go
            // below zero: with three machines, i = 0 gives 2 % 3 = 2, the last.
            shownMachine = list[(i + list.size() - 1) % list.size()];
            break;
        }
    resetPreview();
    say("");
    refresh();
}

void VehicleSelect::Buy() {
    ProgressStore* store = world().service<ProgressStore>();
    const Machine* m = machineAt(shownMachine);
    if (!store || !m) return;
    // buyMachine decides and its answer is only put into words here; the refresh after it brings
    // the coins and button labels up to date whatever the outcome.
    switch (buyMachine(*store, shownMachine)) {
        case Purchase::Bought: say("Bought the " + std::string(m->name) + ". Press \"Use this machine\" to drive it."); break;
        case Purchase::AlreadyOwned: say("You own the " + std::string(m->name) + " already."); break;
        case Purchase::NotEnoughCoins:
            say("Not enough coins: the " + std::string(m->name) + " costs " + priceText(m->price) + ", you have " +
                thousands(store->getInt(kCoinsKey)) + ".");
            break;
        case Purchase::NotOffered: break;
    }
    refresh();
}

void VehicleSelect::Choose() {
    ProgressStore* store = world().service<ProgressStore>();
    const Machine* m = machineAt(shownMachine);
    if (!store || !m) return;
    // A refusal is reported as a machine not yet bought.
    if (chooseMachine(*store, shownMachine)) say("The " + std::string(m->name) + " is now used in its levels.");
    else say("Buy the " + std::string(m->name) + " first.");
    refresh();
}

// Shared by the palette and slider methods: which is 0 for the body and 1 for the second colour,
// and rgb is packed as 0xRRGGBB. Paint is stored for owned machines alone, so a refused colour
// leaves both store and model unchanged.
void VehicleSelect::paintWith(int which, std::uint32_t rgb) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    if (!isOwned(*store, shownMachine)) {
        say("Buy the machine first, then paint it.");
        return;
    }
    setColour(*store, shownMachine, which, rgb);
    refresh();
}

void VehicleSelect::BodyColour(int i) {
    // An index outside the palette is ignored, so a wrongly set button does nothing.
    if (i >= 0 && i < static_cast<int>(kPalette.size())) paintWith(0, kPalette[static_cast<std::size_t>(i)]);
}

void VehicleSelect::SecondColour(int i) {
    if (i >= 0 && i < static_cast<int>(kPalette.size())) paintWith(1, kPalette[static_cast<std::size_t>(i)]);
}

// Converts the two slider values to 0xRRGGBB. The hue may be any finite angle: the inner fmod and
// the added 360 bring negative ones into range, so -30 is treated as 330. The result is then
// divided into six sectors of 60 degrees.
std::uint32_t VehicleSelect::pickedColour(float hueDeg, float shade) {
    // Full saturation at mid shade, toward black below and toward white above.
    const float h = std::fmod(std::fmod(hueDeg, 360.0f) + 360.0f, 360.0f) / 60.0f;
    // The strength of the channel that is rising or falling within the sector, next to one full
    // and one empty channel. Hue 30 gives h = 0.5 and x = 0.5, so c becomes {1, 0.5, 0}.
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    std::array<float, 3> c{};
    switch (static_cast<int>(h)) {
        case 0: c = {1.0f, x, 0.0f}; break;
        case 1: c = {x, 1.0f, 0.0f}; break;
        case 2: c = {0.0f, 1.0f, x}; break;
        case 3: c = {0.0f, x, 1.0f}; break;
        case 4: c = {x, 0.0f, 1.0f}; break;
        default: c = {1.0f, 0.0f, x}; break;
    }
    const float s = std::clamp(shade, 0.0f, 1.0f);
    std::uint32_t rgb = 0;
    for (float v : c) {
        // Below 0.5 the channel is scaled toward 0, from there on it is moved toward 1; both forms
        // give v itself at 0.5, so there is no jump. For v = 0.5, shade 0.25 gives 0.25 and shade
        // 0.75 gives 0.75.
        const float shaded = s < 0.5f ? v * (s * 2.0f) : v + (1.0f - v) * (s * 2.0f - 1.0f);
        // Red is shifted in first and ends up in the top byte. Hue 30 at shade 0.25 gives channels
        // 0.5, 0.25 and 0, rounded to 128, 64 and 0, which pack to 0x804000.
        rgb = rgb << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(shaded, 0.0f, 1.0f) * 255.0f));
    }
    return rgb;
}

void VehicleSelect::PickedBodyColour() {
    // Reads the sliders at the moment of the press with the same function that colours the swatch,
    // so the paint matches what the swatch showed.
    if (hueSlider && shadeSlider) paintWith(0, pickedColour(hueSlider->value(), shadeSlider->value()));
}

void VehicleSelect::PickedSecondColour() {
    if (hueSlider && shadeSlider) paintWith(1, pickedColour(hueSlider->value(), shadeSlider->value()));
}

void VehicleSelect::Update() {
    const auto& dropped = input().droppedFiles();
    if (!dropped.empty())
        for (InputField* field : {plateFileEntry.get(), avatarFileEntry.get()})
            if (field && field->focused()) {
                // With several files dropped at once the last one counts. The path is kept here as
                // well as in the field, for entryPath to pick up; the import itself waits for a
                // button.
                droppedPath = dropped.back();
                field->setText(droppedPath);
                field->unfocus();
                // One drop goes to one field.
                break;
            }
    // The swatch follows the sliders by being recomputed on each Update, so no slider event is
    // needed.
    if (!pickerSwatch || !hueSlider || !shadeSlider) return;
    const std::uint32_t rgb = pickedColour(hueSlider->value(), shadeSlider->value());
    // Unpacks the bytes in the order pickedColour packed them: 0x804000 becomes 128, 64, 0.
    pickerSwatch->color = Color::rgba8(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                       static_cast<int>(rgb & 0xFF));
}

void VehicleSelect::BuyUpgrade(int kind) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store || kind < 0 || kind >= static_cast<int>(kUpgradeNames.size())) return;
    const auto u = static_cast<Upgrade>(kind);
    const std::string name(kUpgradeNames[static_cast<std::size_t>(kind)]);
    // Read before the purchase, because the messages need the old count: with one step owned, a
    // success reports step 2 and a shortage quotes the price at index 1.
    const int steps = upgradeSteps(*store, u, shownMachine);
    switch (buyUpgrade(*store, u, shownMachine)) {
        case Purchase::Bought: say(name + " upgraded to step " + std::to_string(steps + 1) + "."); break;
        case Purchase::AlreadyOwned: say(name + " is fully upgraded."); break;
        case Purchase::NotEnoughCoins:
            say("Not enough coins: the next " + name + " step costs " +
                priceText(kUpgradePrices[static_cast<std::size_t>(steps)]) + ".");
            break;
        case Purchase::NotOffered: say("Buy the machine first, then upgrade it."); break;
    }
    refresh();
}

// Moves the preview to the next option of this part kind and shows it on the model. Nothing is
// bought or stored; FitPart does that with the option left here.
void VehicleSelect::NextPart(int kind) {
    const Machine* m = machineAt(shownMachine);
    if (!m || kind < 0 || kind >= static_cast<int>(kPartKinds.size()) || !takesPart(m->mode, static_cast<PartKind>(kind)))
        return;
    const auto n = static_cast<int>(partOptions(static_cast<PartKind>(kind)).size());
    auto& option = previewPart[static_cast<std::size_t>(kind)];
    // Wraps to option 0 after the last; with four options, 3 is followed by 4 % 4 = 0.
    option = (option + 1) % n;
    refresh();
}

// Buys or refits the option now previewed for this kind. An option already owned is reported as
// fitted, since the same button serves both cases.
void VehicleSelect::FitPart(int kind) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store || kind < 0 || kind >= static_cast<int>(kPartKinds.size())) return;
    const auto k = static_cast<PartKind>(kind);
    const int option = previewPart[static_cast<std::size_t>(kind)];
    const PartOption& p = partOptions(k)[static_cast<std::size_t>(option)];
    const std::string what = std::string(partKindName(k)) + ": " + std::string(p.name);
    switch (buyPart(*store, k, option, shownMachine)) {
        case Purchase::Bought: say(what + " bought and fitted."); break;
        case Purchase::AlreadyOwned: say(what + " fitted."); break;
        case Purchase::NotEnoughCoins: say("Not enough coins: " + what + " costs " + priceText(p.price) + "."); break;
        case Purchase::NotOffered: say("Buy the machine first, then fit parts to it."); break;
    }
    refresh();
}

// Cleans the text, stores it for the shown machine and redraws. An empty result is stored too and
// means a blank plate, for which plateTextSprite makes no sprite.
void VehicleSelect::SetPlateText(std::string text) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    std::string clean;
    int letters = 0;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) continue;
        // Counts lead bytes alone and stops at the eleventh letter, so the tenth keeps its
        // continuation bytes and no letter is cut in half. "ABCDEFGHIJK" is stored as
        // "ABCDEFGHIJ".
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++letters > kPlateMaxLetters) break;
        clean += c;
    }
    store->setString(plateTextKey(shownMachine), clean);
    say(clean.empty() ? "The plate is blank." : "The plate reads " + clean + ".");
    refresh();
}

void VehicleSelect::PlateTextFromEntry() {
    if (plateEntry) SetPlateText(plateEntry->text());
}

void VehicleSelect::ImportPlatePicture(std::string path) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    std::string message;
    // The counter below is raised only after the file is in place. A failed import returns here
    // with the message and the old version, so the former picture stays in use.
    if (!importPicture(path, platePicturePath(*store, shownMachine), message)) {
        say(message);
        return;
    }
    // The file name does not change between imports, so the raised version is what makes
    // platePicture load the new file instead of returning the cached sprite. A first import goes
    // from 0 to 1, which also marks the picture as present.
    store->setInt(platePictureKey(shownMachine), store->getInt(platePictureKey(shownMachine)) + 1);
    say("The plate shows the picture now.");
    refresh();
}

void VehicleSelect::ImportAvatar(std::string path) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    std::string message;
    if (!importPicture(path, avatarPicturePath(*store), message)) {
        say(message);
        return;
    }
    // Works as for the plate, but with one counter and one file for the player rather than one per
    // machine.
    store->setInt(kAvatarKey, store->getInt(kAvatarKey) + 1);
    say("Your avatar is set.");
    refresh();
}

// Takes a dropped path if one is waiting, else the field's text. The waiting path is cleared on
// the way, so it serves one press and the next reads the field again.
std::string VehicleSelect::entryPath(const InputField* field) {
    std::string path = droppedPath.empty() && field ? field->text() : droppedPath;
    droppedPath.clear();
    return path;
}

void VehicleSelect::PlatePictureFromEntry() {
    // An empty path is dropped silently, so pressing the button with nothing entered gives no
    // error message.
    if (std::string path = entryPath(plateFileEntry.get()); !path.empty()) ImportPlatePicture(std::move(path));
}

void VehicleSelect::AvatarFromEntry() {
    if (std::string path = entryPath(avatarFileEntry.get()); !path.empty()) ImportAvatar(std::move(path));
}

void VehicleSelect::Back() { requestSceneLoad(world(), kMenuSceneName); }

void VehicleSelect::resetPreview() {
    // Zeroed first so that the options are valid starting values even without a store.
    previewPart = {};
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    // The preview starts from what is fitted, so a machine first appears as it really is, and
    // options tried on another machine are forgotten.
    for (PartKind kind : kPartKinds) previewPart[static_cast<std::size_t>(kind)] = fittedPart(*store, kind, shownMachine);
    // Replaces whatever was typed for the machine shown before with this one's saved text.
    if (plateEntry) plateEntry->setText(store->getString(plateTextKey(shownMachine)));
}

void VehicleSelect::say(std::string text) { setText(MessageText, std::move(text)); }

// Rebuilds the labels from the store and the shown state instead of patching single ones, so a
// method that changes either just calls this afterwards. It reads the store but does not write to
// it.
void VehicleSelect::refresh() {
    ProgressStore* store = world().service<ProgressStore>();
    const Machine* m = machineAt(shownMachine);
    if (!store || !m) return;
    const auto list = machinesOf(m->mode);
    int position = 0;
    // The position is counted from 1 for the title; 0 would mean the machine is not in its mode's
    // list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == shownMachine) position = static_cast<int>(i) + 1;
    setText(TitleText, std::string(m->name) + "  (" + std::to_string(position) + " of " + std::to_string(list.size()) + ")");
    // Includes the bought upgrades, so mass and top speed show the machine as it would drive.
    const DriveNumbers d = driveNumbers(*store, shownMachine);
    setText(NumbersText, "Mass " + thousands(std::lround(d.massKg)) + " kg\nPower " + oneDecimal(m->powerKw) +
                             " kW\nTop speed " + oneDecimal(topSpeed(*m, d) * kMetresPerSecondToKmh) +
                             " km/h\nLifting capacity " + oneDecimal(m->liftCapacityT) + " t");
    setText(CoinsText, "Coins: " + thousands(store->getInt(kCoinsKey)));
    const bool owned = isOwned(*store, shownMachine);
    setText(BuyLabel, owned ? "Owned" : "Buy: " + priceText(m->price));
    const bool chosen = chosenMachine(*store, m->mode) == shownMachine;
    // The order matters: a machine in use says so first, and ownership is asked only for the
    // others.
    setText(ChooseLabel, chosen ? "In use" : owned ? "Use this machine" : "Buy it first");
    for (std::size_t k = 0; k < UpgradeLabels.size(); ++k) {
        const int steps = upgradeSteps(*store, static_cast<Upgrade>(k), shownMachine);
        // The 3 is written out as text, so it has to agree with kUpgradeSteps.
        std::string line = std::string(kUpgradeNames[k]) + " " + std::to_string(steps) + "/3 (" +
                           std::string(kUpgradeEffects[k]) + " a step)";
        // At the full count there is no next step, and the test keeps the price table from being
        // read past its last step.
        line += steps < kUpgradeSteps ? ": " + priceText(kUpgradePrices[static_cast<std::size_t>(steps)]) : ": full";
        setText(UpgradeLabels[k], line);
    }
    placePartRows(m->mode);
    for (std::size_t k = 0; k < PartLabels.size(); ++k) {
        const auto kind = static_cast<PartKind>(k);
        // A kind this mode does not take keeps its old label text, since placePartRows has just
        // hidden its row.
        if (!takesPart(m->mode, kind)) continue;
        const int option = previewPart[k];
        const PartOption& p = partOptions(kind)[static_cast<std::size_t>(option)];
        // Fitted is tested before owned because a fitted option would otherwise show as merely
        // owned; the price is left for options still to be bought.
        std::string state = fittedPart(*store, kind, shownMachine) == option ? "fitted"
                            : isPartOwned(*store, kind, option, shownMachine) ? "owned"
                                                                              : priceText(p.price);
        setText(PartLabels[k], std::string(partKindName(kind)) + ": " + std::string(p.name) + " (" + state + ")");
    }
    const std::string plate = store->getString(plateTextKey(shownMachine));
    setText(PlateLabel, plate.empty() ? "Plate: blank" : "Plate: " + plate);
    showLooks();
}

// Packs the offered part rows together from the first slot, leaving no gaps. If kinds 0 and 2 are
// offered and 1 is not, kind 2 moves into slot 1. slot never runs ahead of k, so it stays within
// the slots saved by Start.
void VehicleSelect::placePartRows(Mode mode) {
    std::size_t slot = 0;
    for (std::size_t k = 0; k < PartButtons.size(); ++k) {
        const bool offered = takesPart(mode, static_cast<PartKind>(k));
        for (const Ref<Object>& row : {PartButtons[k], FitButtons[k]}) {
            if (!row) continue;
            row->setActive(offered);
            auto* rt = row->getComponent<RectTransform>();
            if (offered && rt) {
                // Only the vertical anchors change, so the part and fit buttons keep their own
                // columns while sharing a row.
                rt->anchorMin.y = partRowSlots[slot].first;
                rt->anchorMax.y = partRowSlots[slot].second;
            }
        }
        // Advanced once per kind, after both of its buttons are placed, and even if one of them is
        // unassigned.
        if (offered) ++slot;
    }
}

// Shows the current mode's stand and dresses its model from the store and the preview. stands is
// indexed by shownMode, so it needs an entry for that mode, though the entry may be empty.
void VehicleSelect::showLooks() {
    ProgressStore* store = world().service<ProgressStore>();
    ResourceLibrary* resources = world().service<ResourceLibrary>();
    const Machine* m = machineAt(shownMachine);
    if (!store || !resources || !m) return;
    for (std::size_t i = 0; i < stands.size(); ++i)
        if (stands[i]) stands[i]->setActive(static_cast<int>(i) == shownMode);
    Sprite* plate = platePicture(*store, *resources, &log(), shownMachine);
    // Runs before the fallback to plate text below, so this widget shows an imported picture or
    // hides, while the model can still carry the text.
    showPicture(PlatePicture, plate);
    showPicture(AvatarPicture, avatarPicture(*store, *resources, &log()));
    Object* model = stands[static_cast<std::size_t>(shownMode)].get();
    if (!model) return;
    // Uses the previewed options rather than the fitted ones, which lets the player see a part
    // before paying for it.
    applyParts(*model, *resources, m->mode, previewPart);
    applyPaint(*model, *resources, *m, shownColour(*store, shownMachine, 0), shownColour(*store, shownMachine, 1));
    // An empty text yields nullptr again, and applyPlatePicture is then called without a sprite.
    if (!plate) plate = plateTextSprite(*resources, store->getString(plateTextKey(shownMachine)));
    applyPlatePicture(*model, *resources, plate);
}

// The quoted names are separate from the C++ members, so renaming a member leaves its reflected
// name unchanged unless the string is edited too.
void VehicleSelect::reflect(TypeBuilder<VehicleSelect>& t) {
    t.field("stands", &VehicleSelect::stands)
        .field("TitleText", &VehicleSelect::TitleText)
        .field("NumbersText", &VehicleSelect::NumbersText)
        .field("CoinsText", &VehicleSelect::CoinsText)
        .field("MessageText", &VehicleSelect::MessageText)
        .field("BuyLabel", &VehicleSelect::BuyLabel)
        .field("ChooseLabel", &VehicleSelect::ChooseLabel)
        .field("UpgradeLabels", &VehicleSelect::UpgradeLabels)
        .field("PartLabels", &VehicleSelect::PartLabels)
        .field("PartButtons", &VehicleSelect::PartButtons)
        .field("FitButtons", &VehicleSelect::FitButtons)
        .field("PlateLabel", &VehicleSelect::PlateLabel)
        .field("plateEntry", &VehicleSelect::plateEntry)
        .field("plateFileEntry", &VehicleSelect::plateFileEntry)
        .field("avatarFileEntry", &VehicleSelect::avatarFileEntry)
        .field("PlatePicture", &VehicleSelect::PlatePicture)
        .field("AvatarPicture", &VehicleSelect::AvatarPicture)
        .field("hueSlider", &VehicleSelect::hueSlider)
        .field("shadeSlider", &VehicleSelect::shadeSlider)
        .field("pickerSwatch", &VehicleSelect::pickerSwatch)
        .privateField("shownMode", &VehicleSelect::shownMode)
        .privateField("shownMachine", &VehicleSelect::shownMachine)
        .method("ShowMode", &VehicleSelect::ShowMode)
        .method("NextMachine", &VehicleSelect::NextMachine)
        .method("PrevMachine", &VehicleSelect::PrevMachine)
        .method("Buy", &VehicleSelect::Buy)
        .method("Choose", &VehicleSelect::Choose)
        .method("BodyColour", &VehicleSelect::BodyColour)
        .method("SecondColour", &VehicleSelect::SecondColour)
        .method("PickedBodyColour", &VehicleSelect::PickedBodyColour)
        .method("PickedSecondColour", &VehicleSelect::PickedSecondColour)
        .method("BuyUpgrade", &VehicleSelect::BuyUpgrade)
        .method("NextPart", &VehicleSelect::NextPart)
        .method("FitPart", &VehicleSelect::FitPart)
        .method("SetPlateText", &VehicleSelect::SetPlateText)
        .method("PlateTextFromEntry", &VehicleSelect::PlateTextFromEntry)
        .method("ImportPlatePicture", &VehicleSelect::ImportPlatePicture)
        .method("ImportAvatar", &VehicleSelect::ImportAvatar)
        .method("PlatePictureFromEntry", &VehicleSelect::PlatePictureFromEntry)
        .method("AvatarFromEntry", &VehicleSelect::AvatarFromEntry)
        .method("Back", &VehicleSelect::Back);
}

}  // namespace sw
