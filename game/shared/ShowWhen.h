// ShowWhen: shows its target objects while field tests on other components hold, and hides them
// otherwise, so a HUD follows the game's state from data alone: the drive controls while driving,
// the crane pad in crane mode, a button only when it can act. Each test reads one field by
// reflection ("onOffCrane_Bool == true" on sources[i]); all must hold, or any one with `any`; and,
// when orTests are given, at least one of them (on orSources[i]) as well. Whatever the tests say,
// the targets are hidden while any object of hiddenBy is shown (a finish, failure or pause menu),
// and toggleKey (when set) hides and shows them by hand (a player who wants the screen clear).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/shared/FieldTest.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;

class ShowWhen : public Component {
    SW_COMPONENT(ShowWhen)
public:
    static void reflect(TypeBuilder<ShowWhen>& t);

    // Reads the tests; a bad test or a missing source is logged with the object's path and hides nothing.
    void Start() override;
    // Shows or hides the targets by the tests of this frame.
    void Update() override;

    // True when the tests hold now (every one, or any one with `any`).
    [[nodiscard]] bool holds() const;

    std::vector<Ref<Object>> targets;
    std::vector<Ref<Component>> sources;
    std::vector<std::string> tests;
    bool any = false;
    std::vector<Ref<Component>> orSources;
    std::vector<std::string> orTests;
    std::vector<Ref<Object>> hiddenBy;
    KeyCode toggleKey = KeyCode::None;

private:
    [[nodiscard]] static bool parseAll(const std::vector<std::string>& texts, std::size_t sourceCount,
                                       std::vector<FieldTest>& out, std::string& error);
    std::vector<FieldTest> parsed_;
    std::vector<FieldTest> orParsed_;
    bool ready_ = false;
    bool hiddenByKey_ = false;
};

}  // namespace sw
