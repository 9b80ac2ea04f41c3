/*
 * Runs the finish menu's buttons for the four modes. Start launches a sequence that looks up the
 * level's manager, which only ActiveHelper needs; the other buttons work without it. Continue
 * picks its store keys through the virtual mode(), writes the progress and then asks for a scene,
 * so the values are in the store before the request. Scene changes go through loadScene.
 */
#include "game/levels/SuccessPanels.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/ParkingManager.h"
#include "game/shared/SceneLoad.h"

namespace sw {

namespace {
// The name its sequence runs under.
constexpr const char* kFindManagerSequence = "FindManager";
}  // namespace

void SuccessPanel::Start() { startSequence(kFindManagerSequence, FindManager()); }

Sequence SuccessPanel::FindManager() {
    // Waiting for the end of the frame lets objects set up during this frame's start be found too.
    // Without a tagged object, the manager field keeps its earlier value.
    co_await endOfFrame();
    if (Object* tagged = world().findWithTag("Manager")) manager = tagged->getComponent<ParkingManager>();
}

void SuccessPanel::Continue() {
    ProgressStore& store = progressStoreOf(*this);
    const ModeKeys& keys = modeKeys(mode());
    const LevelActivator* levels = world().findFirst<LevelActivator>();
    const int next = store.getInt(keys.levelIdKey) + 1;
    // With 10 entries in Levels, a stored index of 8 gives next = 9 and passes; 9 gives 10 and
    // ends here. The negative test comes first because the cast would turn -1 into a huge size.
    // Without a LevelActivator there is no upper limit to check, so the ordinary advance runs.
    if (levels && (next < 0 || static_cast<std::size_t>(next) >= levels->Levels.size())) {
        // Past the mode's last level: the unlock still counts, but the index stays on a level the
        // scene has, and the player goes back to the menu instead of into an empty scene.
        addStoredInt(store, keys.levelNumKey, 1);
        loadScene(kMenuSceneName);
        afterContinue(store.getInt(keys.levelNumKey));
        return;
    }
    addStoredInt(store, keys.levelIdKey, 1);
    addStoredInt(store, keys.levelNumKey, 1);
    reloadActiveScene();
    // Read back after the add, so the hook gets the new count: 4 before the press arrives as 5.
    afterContinue(store.getInt(keys.levelNumKey));
}

void SuccessPanel::Retry() {
    if (showsLoadingOnRetry()) setTextIfSet(LoadingTXT, "Loading...");
    reloadActiveScene();
}

void SuccessPanel::Exit() { loadScene(kMenuSceneName); }

void SuccessPanel::ActiveHelper() {
    ParkingManager* m = manager.get();
    if (!m) return;
    if (Object* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

void SuccessPanel::reloadActiveScene() {
    // Without an active scene there is no name to load, and the request is dropped.
    if (Scene* active = world().activeScene()) loadScene(active->name());
}

void SuccessPanel::loadScene(std::string_view name) { requestSceneLoad(world(), name); }

void Success::durdur() { world().time().setTimeScale(0.0f); }

void Success::devam() { world().time().setTimeScale(1.0f); }

void Success::afterContinue(int newCount) { log().info("levelsuan" + std::to_string(newCount)); }

template <class D>
void SuccessPanel::reflectPanel(TypeBuilder<D>& t) {
    // The casts turn pointers to base members into pointers to members of D, the class this
    // builder describes.
    t.field("LoadingTXT", static_cast<Ref<Text> D::*>(&SuccessPanel::LoadingTXT))
        .field("manager", static_cast<Ref<ParkingManager> D::*>(&SuccessPanel::manager))
        .field("garageName", static_cast<std::string D::*>(&SuccessPanel::garageName))
        .method("Continue", static_cast<void (D::*)()>(&SuccessPanel::Continue))
        .method("Retry", static_cast<void (D::*)()>(&SuccessPanel::Retry))
        .method("Exit", static_cast<void (D::*)()>(&SuccessPanel::Exit))
        .method("ActiveHelper", static_cast<void (D::*)()>(&SuccessPanel::ActiveHelper));
}

void successvinc::reflect(TypeBuilder<successvinc>& t) { reflectPanel(t); }

void successforklift::reflect(TypeBuilder<successforklift>& t) { reflectPanel(t); }

void SuccessTraktor::reflect(TypeBuilder<SuccessTraktor>& t) { reflectPanel(t); }

void Success::reflect(TypeBuilder<Success>& t) {
    reflectPanel(t);
    t.method("durdur", &Success::durdur).method("devam", &Success::devam);
}

}  // namespace sw
