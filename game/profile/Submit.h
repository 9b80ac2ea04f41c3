// Submit: the profile form. It shows the stored name, age and favourite machine when opened; Save
// checks them and stores them (a name must hold a letter; an age, if given, lies between 1 and
// 120), or says on the form what is wrong and stores nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class InputField;
class ProfileBadge;
class Text;

class Submit : public Component {
    SW_COMPONENT(Submit)
public:
    static void reflect(TypeBuilder<Submit>& t);

    void Start() override;

    // Buttons: show the form filled from the store, hide it.
    void Open();
    void Close();
    // Button: checks the form and stores it; closes the form when stored.
    void Save();
    // Buttons: the next or previous favourite machine; Machine(i) picks one by index.
    void NextMachine();
    void PreviousMachine();
    void Machine(int index);

    // The name as it is stored from what was typed: spaces at either end dropped, runs of spaces
    // made one. Empty when nothing but spaces was typed.
    [[nodiscard]] static std::string tidyName(const std::string& typed);

    Ref<Object> panel;
    Ref<InputField> nameField;
    Ref<InputField> ageField;
    Ref<Text> machineLabel;
    Ref<Text> message;  // what Save found wrong, or that it saved
    Ref<ProfileBadge> badge;  // the menu's profile line, refreshed after a save
    std::vector<std::string> machineNames{"Mobile crane", "Forklift", "Tractor", "Loader-backhoe"};

private:
    void showMachine();
    int machine_ = 0;
};

}  // namespace sw
