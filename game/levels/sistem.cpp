/*
 * Start calls kapat on the referenced component, or does nothing when unset.
 */
#include "game/levels/sistem.h"

#include "engine/scene/Reflection.h"
#include "game/levels/kapatyeni.h"

namespace sw {

void sistem::Start() {
    if (get) get->kapat();
}

void sistem::reflect(TypeBuilder<sistem>& t) { t.field("get", &sistem::get); }

}  // namespace sw
