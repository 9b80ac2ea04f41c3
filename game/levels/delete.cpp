/*
 * Empties the progress store in Start; without that service it does nothing. It exposes no fields
 * to scenes.
 */
#include "game/levels/delete.h"

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"

namespace sw {

void delete_::Start() {
    if (ProgressStore* store = world().service<ProgressStore>()) store->deleteAll();
}

void delete_::reflect(TypeBuilder<delete_>& /*t*/) {}

}  // namespace sw
