/*
 * Fills one TypeRegistry with the component types of the game's subsystems, by passing the same
 * registry to one register function per subsystem in turn. The registry is the only thing the
 * calls share here. A new subsystem needs both its header among the includes and its call in
 * registerGameTypes.
 */
#include "app/GameTypes.h"

#include "game/ads/RegisterAds.h"
#include "game/bodywork/RegisterBodywork.h"
#include "game/cameras/RegisterCameras.h"
#include "game/controls/RegisterControls.h"
#include "game/course/RegisterCourse.h"
#include "game/crane/RegisterCrane.h"
#include "game/drive/RegisterDrive.h"
#include "game/effects/RegisterEffects.h"
#include "game/forklift/RegisterForklift.h"
#include "game/garage/RegisterGarage.h"
#include "game/hud/RegisterHud.h"
#include "game/levels/RegisterLevels.h"
#include "game/levels/RegisterMenu.h"
#include "game/loading/RegisterLoading.h"
#include "game/machines/RegisterMachines.h"
#include "game/notice/RegisterNotice.h"
#include "game/onfoot/RegisterOnFoot.h"
#include "game/props/RegisterProps.h"
#include "game/replays/RegisterReplays.h"
#include "game/shared/RegisterShared.h"
#include "game/trailers/RegisterTrailers.h"

namespace sw {

// The calls run in the written order and give no result to test. An exception from one would leave
// the subsystems after it unregistered.
void registerGameTypes(TypeRegistry& types) {
    // The loading screen before the menu, whose level lists refer to it.
    registerControlsTypes(types);
    registerHudTypes(types);
    registerCamerasTypes(types);
    registerPropsTypes(types);
    registerDriveTypes(types);
    registerTrailersTypes(types);
    registerBodyworkTypes(types);
    registerForkliftTypes(types);
    registerCraneTypes(types);
    registerMachinesTypes(types);
    registerLevelsTypes(types);
    // Keep this ahead of registerMenuTypes: these two are the pair the order note at the top
    // concerns.
    registerLoadingTypes(types);
    registerMenuTypes(types);
    registerAdsTypes(types);
    registerReplaysTypes(types);
    registerNoticeTypes(types);
    registerSharedTypes(types);
    registerGarageTypes(types);
    registerEffectsTypes(types);
    registerOnFootTypes(types);
    registerCourseTypes(types);
}

}  // namespace sw
