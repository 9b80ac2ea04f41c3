/*
 * Turns player contacts into counted hits. Each obstacle keeps its own cool-down flag, while the
 * count sits on the manager they share, so hits on different obstacles add up towards the same
 * failure. A counted hit updates the totals, sounds the alarm, runs the subclass hook and starts
 * the cool-down before the limit is checked.
 */
#include "game/levels/CollisionItem.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/PlayerBody.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

namespace {
constexpr double kCoolDownSeconds = 3.0;  // further hits on this obstacle are ignored this long
constexpr int kHitsAllowed = 3;           // the hit after these fails the level
constexpr const char* kCoolDownSequence = "CoolDown";
}  // namespace

void CollisionItem::Start() {
    // If nothing carries the tag, the reference set in the scene stays in use.
    if (Object* tagged = world().findWithTag("Manager")) triggerManager = tagged->getComponent<ParkingManager>();
}

void CollisionItem::OnCollisionEnter(Collision& collision) {
    // The flag reads opposite to its name: true means contacts are ignored.
    if (CanCollid) return;
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    // Without a manager the hit is dropped whole: no stored total, no cool-down.
    ParkingManager* m = triggerManager.get();
    if (!m) return;
    ProgressStore& store = progressStoreOf(*this);
    ++m->CollisionCount;
    addStoredInt(store, kTotalCollisionsKey, 1);
    if (AudioSource* alarm = m->AlarmSound.get()) alarm->play();
    onCountedHit();
    CanCollid = true;
    startSequence(kCoolDownSequence, CoolDown());
    setTextIfSet(m->CollistionCountText, std::to_string(m->CollisionCount));
    // Counts 1 to 3 pass; 4 is the first to fail the level.
    if (m->CollisionCount > kHitsAllowed) failLevel(*m);
}

Sequence CollisionItem::CoolDown() {
    co_await seconds(kCoolDownSeconds);
    CanCollid = false;
}

void CollisionItem::failLevel(ParkingManager& m) {
    setActiveIfSet(m.FailedMenu, true);
    setActiveIfSet(m.Controller, false);
    freezeTaggedPlayer(world());
    addStoredInt(progressStoreOf(*this), kTotalFailedKey, 1);
    m.shutDown();
}

void CollisionItem::reflect(TypeBuilder<CollisionItem>& t) {
    t.field("triggerManager", &CollisionItem::triggerManager).privateField("CanCollid", &CollisionItem::CanCollid);
}

}  // namespace sw
