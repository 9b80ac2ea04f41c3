/*
 * Runs the profile form: Open loads the stored profile into the fields, the machine buttons change
 * only machine_, and Save checks everything before it writes to the store. Until Save succeeds
 * nothing is stored, so closing the form drops the edits and the next Open loads the stored values
 * over them. After a save the menu badge is refreshed and the form closes.
 */
#include "game/profile/Submit.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/profile/ProfileBadge.h"
#include "game/profile/ProfileKeys.h"

namespace sw {

// A space is not copied when met but remembered, and written only before the next other character.
// So "  Ann   Lee " becomes "Ann Lee": leading spaces are forgotten while out is empty, a run
// counts once, and a trailing one is never written.
std::string Submit::tidyName(const std::string& typed) {
    std::string out;
    bool space = false;
    for (char c : typed) {
        if (c == ' ') {
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

void Submit::Start() {
    if (InputField* f = nameField.get()) f->characterLimit = kPlayerNameLetters;
    if (InputField* f = ageField.get()) {
        f->contentType = InputContentType::IntegerNumber;
        // Three digits are enough for the highest age allowed, 120.
        f->characterLimit = 3;
    }
}

void Submit::Open() {
    setActiveIfSet(panel, true);
    setTextIfSet(message, "");
    const ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    if (InputField* f = nameField.get()) f->setText(store->getString(kPlayerNameKey));
    if (InputField* f = ageField.get()) {
        const int age = store->getInt(kPlayerAgeKey);
        // A stored 0 means no age was given, so the field is left blank instead of showing 0.
        f->setText(age > 0 ? std::to_string(age) : "");
    }
    const int count = static_cast<int>(machineNames.size());
    const int stored = store->getInt(kPlayerTruckKey);
    // An index that no longer fits machineNames falls back to the first machine.
    machine_ = stored >= 0 && stored < count ? stored : 0;
    showMachine();
}

void Submit::Close() {
    if (InputField* f = nameField.get()) f->unfocus();
    if (InputField* f = ageField.get()) f->unfocus();
    setActiveIfSet(panel, false);
}

void Submit::Save() {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    // A missing name field counts as an empty name, so the save is refused.
    const std::string name = tidyName(nameField ? nameField->text() : std::string());
    if (name.empty()) {
        setTextIfSet(message, "Type a name first");
        return;
    }
    const std::string ageText = ageField ? ageField->text() : std::string();
    // Stays 0, the stored value for "not given", when the age field is blank or missing.
    int age = 0;
    if (!ageText.empty()) {
        const auto [end, error] = std::from_chars(ageText.data(), ageText.data() + ageText.size(), age);
        // from_chars stops at the first character that is not part of the number, so the end check
        // is what refuses "12a". Overflow is caught through error.
        if (error != std::errc() || end != ageText.data() + ageText.size() || age < kMinPlayerAge || age > kMaxPlayerAge) {
            setTextIfSet(message, "Age must be a number from " + std::to_string(kMinPlayerAge) + " to " +
                                      std::to_string(kMaxPlayerAge));
            return;
        }
    }
    // The writes start only after both checks have passed, so a refused form leaves the old
    // profile whole.
    store->setString(kPlayerNameKey, name);
    store->setInt(kPlayerAgeKey, age);
    store->setInt(kPlayerTruckKey, machine_);
    store->setInt(kStartMenuKey, 1);
    setTextIfSet(message, "Saved");
    // Must follow the writes, because the badge reads the profile back from the store.
    if (ProfileBadge* b = badge.get()) b->Refresh();
    Close();
}

void Submit::Machine(int index) {
    const int count = static_cast<int>(machineNames.size());
    if (count == 0) return;
    // Wraps in both directions. With 4 machines, going back from 0 gives -1 % 4 = -1, then +4 = 3;
    // going on from 3 gives 4 % 4 = 0.
    machine_ = ((index % count) + count) % count;
    showMachine();
}

void Submit::NextMachine() { Machine(machine_ + 1); }
void Submit::PreviousMachine() { Machine(machine_ - 1); }

void Submit::showMachine() {
    // With an empty list the test fails even for index 0, and the label is left alone.
    if (machine_ < static_cast<int>(machineNames.size())) setTextIfSet(machineLabel, machineNames[static_cast<std::size_t>(machine_)]);
}

void Submit::reflect(TypeBuilder<Submit>& t) {
    t.field("panel", &Submit::panel)
        .field("nameField", &Submit::nameField)
        .field("ageField", &Submit::ageField)
        .field("machineLabel", &Submit::machineLabel)
        .field("message", &Submit::message)
        .field("badge", &Submit::badge)
        .field("machineNames", &Submit::machineNames)
        .privateField("machine", &Submit::machine_)
        .method("Open", &Submit::Open)
        .method("Close", &Submit::Close)
        .method("Save", &Submit::Save)
        .method("NextMachine", &Submit::NextMachine)
        .method("PreviousMachine", &Submit::PreviousMachine)
        .method("Machine", &Submit::Machine);
}

}  // namespace sw
