/*
 * Walks a level's steps in order and writes the text for the one that is current. Start parses the
 * tests once and marks the guide ready only when the counts match and each test parses; Update
 * then moves the step index and renews the text. Start does not reset the index, which is a
 * reflected field, so a value set from outside is kept.
 */
#include "game/shared/StepGuide.h"

#include "engine/input/Input.h"
#include "engine/ui/KeyText.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

void StepGuide::Start() {
    ready_ = false;
    parsed_.assign(tests.size(), FieldTest{});
    if (tests.size() != steps.size() || sources.size() != steps.size()) {
        log().error(describe() + ": " + std::to_string(steps.size()) + " steps, " +
                    std::to_string(tests.size()) + " tests and " + std::to_string(sources.size()) +
                    " sources; expected one test and one source per step");
        return;
    }
    for (std::size_t i = 0; i < tests.size(); ++i) {
        std::string error;
        if (!parsed_[i].parse(tests[i], error)) {
            log().error(describe() + ": tests[" + std::to_string(i) + "]: " + error);
            return;
        }
    }
    // Reached only with equal counts, which lets Update index sources by a position in parsed_.
    ready_ = true;
}

void StepGuide::Update() {
    const TypeRegistry* types = world().service<TypeRegistry>();
    if (ready_ && types) {
        // One frame can pass several steps: with the first two tests already true, current goes
        // from 0 to 2. Nothing here moves it back when a passed test stops holding.
        while (current < static_cast<int>(parsed_.size())) {
            const auto i = static_cast<std::size_t>(current);
            const Component* c = sources[i].get();
            std::string error;
            // A missing source holds the guide here, even if later tests are true.
            if (!c || !parsed_[i].holds(*types, *c, error)) break;
            ++current;
        }
    }
    Text* t = text.get();
    if (!t) return;
    // Keys in the step are written as tokens; they are shown again only when the step, the device
    // last used or the player's keys change.
    const Input& in = input();
    if (current == shownStep_ && in.lastDevice() == shownDevice_ && in.labelsVersion() == shownLabels_ && written_) return;
    shownStep_ = current;
    shownDevice_ = in.lastDevice();
    shownLabels_ = in.labelsVersion();
    written_ = true;
    // With three steps all passed, current is 3 and doneText is shown.
    const std::string& step = current < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(current)] : doneText;
    t->text = expandKeyTokens(step, in);
}

void StepGuide::reflect(TypeBuilder<StepGuide>& t) {
    t.field("text", &StepGuide::text)
        .field("steps", &StepGuide::steps)
        .field("sources", &StepGuide::sources)
        .field("tests", &StepGuide::tests)
        .field("doneText", &StepGuide::doneText)
        .privateField("current", &StepGuide::current);
}

}  // namespace sw
