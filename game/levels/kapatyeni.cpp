/*
 * Keeps a list of tagged info objects that the two buttons switch off and on. The buttons search
 * for nothing themselves, so they reach just what the latest gathering found.
 */
#include "game/levels/kapatyeni.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {
// The name its sequence runs under.
constexpr const char* kGatherAgainSequence = "GatherAgain";
}  // namespace

void kapatyeni::Start() {
    gather();
    startSequence(kGatherAgainSequence, GatherAgain());
}

void kapatyeni::gather() {
    const std::vector<Object*> found = world().findAllWithTag(kInfoTag);
    // Replaces the old list, so an object found both times is not entered twice.
    W1P.assign(found.begin(), found.end());
}

Sequence kapatyeni::GatherAgain() {
    co_await seconds(kRegatherSeconds);
    gather();
}

void kapatyeni::kapat() {
    for (const Ref<Object>& o : W1P)
        if (o) o->setActive(false);
}

void kapatyeni::ac() {
    for (const Ref<Object>& o : W1P)
        if (o) o->setActive(true);
}

void kapatyeni::reflect(TypeBuilder<kapatyeni>& t) {
    t.field("W1P", &kapatyeni::W1P).method("kapat", &kapatyeni::kapat).method("ac", &kapatyeni::ac);
}

}  // namespace sw
