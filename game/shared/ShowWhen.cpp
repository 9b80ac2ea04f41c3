/*
 * Shows or hides its targets each frame by testing fields of other components. Start parses both
 * lists of texts, where test i belongs to source i; Update then combines the result of holds with
 * the toggle key and sets the targets. If a list fails to parse, ready_ stays false and Update
 * does nothing, the toggle key included.
 */
#include "game/shared/ShowWhen.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"

namespace sw {

bool ShowWhen::parseAll(const std::vector<std::string>& texts, std::size_t sourceCount, std::vector<FieldTest>& out,
                        std::string& error) {
    // Starts from fresh tests, so no old literal or remembered field lookup survives a second
    // Start.
    out.assign(texts.size(), FieldTest{});
    // holds indexes the sources by test number, so the two lists must be equally long.
    if (texts.size() != sourceCount) {
        error = std::to_string(texts.size()) + " tests for " + std::to_string(sourceCount) + " sources";
        return false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!out[i].parse(texts[i], error)) return (error = "test " + std::to_string(i) + ": " + error), false;
    return true;
}

void ShowWhen::Start() {
    std::string error;
    ready_ = parseAll(tests, sources.size(), parsed_, error) && parseAll(orTests, orSources.size(), orParsed_, error);
    if (!ready_) log().error(describe() + ": " + error + "; nothing is shown or hidden");
}

namespace {

// An unset source or a missing field counts as a failed test, even for !=; the message is dropped.
bool passes(const TypeRegistry& types, const FieldTest& test, const Ref<Component>& source) {
    const Component* c = source.get();
    std::string error;
    return c && test.holds(types, *c, error);
}

}  // namespace

bool ShowWhen::holds() const {
    for (const Ref<Object>& cover : hiddenBy)
        if (const Object* o = cover.get(); o && o->activeInHierarchy()) return false;
    // With no tests at all the targets show unless something in hiddenBy covers them.
    if (parsed_.empty() && orParsed_.empty()) return true;
    const TypeRegistry* types = world().service<TypeRegistry>();
    if (!types) return false;
    bool all = true, some = false;
    for (std::size_t i = 0; i < parsed_.size(); ++i) {
        const bool ok = passes(*types, parsed_[i], sources[i]);
        all = all && ok;
        some = some || ok;
    }
    // The two groups are joined by "and": the first must pass, by one test if any is set and
    // otherwise by all, and then at least one orTests entry must pass too, if there are such
    // entries. With results true and false in the first group, it passes only when any is set.
    if (!(any ? some : all)) return false;
    if (orParsed_.empty()) return true;
    for (std::size_t i = 0; i < orParsed_.size(); ++i)
        if (passes(*types, orParsed_[i], orSources[i])) return true;
    return false;
}

void ShowWhen::Update() {
    if (!ready_) return;
    if (toggleKey != KeyCode::None && input().getKeyDown(toggleKey)) hiddenByKey_ = !hiddenByKey_;
    const bool show = !hiddenByKey_ && holds();
    // Compares each target's own flag, not its state in the hierarchy, so setActive is called only
    // on a change and an inactive parent does not cause repeated calls.
    for (const Ref<Object>& target : targets)
        if (Object* o = target.get(); o && o->activeSelf() != show) o->setActive(show);
}

void ShowWhen::reflect(TypeBuilder<ShowWhen>& t) {
    t.field("targets", &ShowWhen::targets)
        .field("sources", &ShowWhen::sources)
        .field("tests", &ShowWhen::tests)
        .field("any", &ShowWhen::any)
        .field("orSources", &ShowWhen::orSources)
        .field("orTests", &ShowWhen::orTests)
        .field("hiddenBy", &ShowWhen::hiddenBy)
        .field("toggleKey", &ShowWhen::toggleKey)
        .privateField("hiddenByKey", &ShowWhen::hiddenByKey_);
}

}  // namespace sw
