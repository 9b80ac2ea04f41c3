/*
 * Routes a component's requests to its object, scene and world, all reached through object_. That
 * pointer is null after construction, so a component's constructor must not use these accessors or
 * sequence calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sw {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
World& Component::world() const { return object_->scene().world(); }
const Time& Component::time() const { return world().time(); }
Input& Component::input() const { return world().input(); }
Log& Component::log() const { return world().log(); }

std::string Component::describe() const {
    return std::string(typeName()) + " on '" + gameObject().path() + "'";
}

void Component::setEnabled(bool enabled) {
    // Setting the current value again stops here, with no hierarchy change noted and no sync.
    if (enabled_ == enabled) return;
    // Stored before the sync, so isActiveAndEnabled already gives the new state during it.
    enabled_ = enabled;
    world().noteHierarchyChange();
    object_->syncComponent(*this);
}

// False once destruction is requested, even while enabled_ is still true.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && object_->activeInHierarchy();
}

// Checks the object, not enabled_: a disabled component on an active object still starts seq. On
// an inactive object seq is dropped, not kept for later.
void Component::startSequence(std::string_view name, Sequence seq) {
    // An inactive object runs no sequences.
    if (!object_->activeInHierarchy()) return;
    world().sequences().start(*this, name, std::move(seq), world().time());
}

void Component::stopSequence(std::string_view name) { world().sequences().stop(*this, name); }

void Component::stopAllSequences() { world().sequences().stopAll(*this); }

bool Component::isSequenceRunning(std::string_view name) const {
    return world().sequences().isRunning(*this, name);
}

void Component::destroy() { object_->scene().requestDestroy(*this); }

}  // namespace sw
