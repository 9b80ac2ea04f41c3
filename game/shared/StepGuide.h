// StepGuide: a level's step-by-step hint. It shows only the current step's text and moves on when
// that step's field test holds (read by reflection on sources[i], as ShowWhen does), so a level
// lists its steps as data: "Start the crane's engine: {V} or \"Crane engine\"" until
// "startCrane_Bool == false" on the power switch. After the last step it shows doneText. Keys are
// written as tokens ("{V}", "{LeftShift+H}"): the text shows the player's key, or the pad chord
// while a game controller was used last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/shared/FieldTest.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class StepGuide : public Component {
    SW_COMPONENT(StepGuide)
public:
    static void reflect(TypeBuilder<StepGuide>& t);

    // Reads the tests (a bad one is logged with the object's path and the guide stays on its first step).
    void Start() override;
    // Moves past every step whose test holds, in order, then shows the current step.
    void Update() override;

    Ref<Text> text;
    std::vector<std::string> steps;
    std::vector<Ref<Component>> sources;
    std::vector<std::string> tests;
    std::string doneText;

private:
    std::vector<FieldTest> parsed_;
    int current = 0;
    bool ready_ = false;
    // What the text was last written for.
    int shownStep_ = -1;
    InputDevice shownDevice_ = InputDevice::KeyboardMouse;
    std::uint64_t shownLabels_ = 0;
    bool written_ = false;
};

}  // namespace sw
