/*
 * Hands a button press to the ReplayRequests service as a request to watch the latest attempt.
 * Where the world has no such service, the press only logs a warning.
 */
#include "game/replays/ReplayButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/replay/ReplayRequests.h"
#include "engine/scene/Reflection.h"

namespace sw {

void ReplayButton::WatchReplay() {
    if (ReplayRequests* requests = world().service<ReplayRequests>())
        requests->requestWatchLatest();
    else
        log().warning(describe() + ": this run shows no replays");
}

void ReplayButton::reflect(TypeBuilder<ReplayButton>& t) { t.method("WatchReplay", &ReplayButton::WatchReplay); }

}  // namespace sw
