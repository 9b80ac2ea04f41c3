// Reflection of the fields and operations the four level lists share; included by their sources.
#pragma once

#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelSelectList.h"
#include "game/loading/vo_SceneLoader.h"

namespace sw {

// Registers the members the level lists share on the builder of a concrete list T, called from
// each list's reflect with that list's own gecikme pointer. The member types are spelled out
// because &T::Locks names a member of the base class, so its pointer has to convert to one of T.
// Being a member of LevelSelectList, the template can reach the protected temp and tempID.
template <class T>
void LevelSelectList::reflectList(TypeBuilder<T>& t, Ref<vo_SceneLoader> T::*gecikme) {
    using Objects = std::vector<Ref<Object>>;
    t.template field<Objects>("Locks", &T::Locks)
        .template privateField<int>("temp", &T::temp)
        .template field<Ref<Object>>("currentMenu", &T::currentMenu)
        .template field<Ref<Object>>("nextMenu", &T::nextMenu)
        .template field<Objects>("star1Level", &T::star1Level)
        .template field<Objects>("star2Level", &T::star2Level)
        .template field<Objects>("star3Level", &T::star3Level)
        .template field<std::vector<Ref<Text>>>("bestTime", &T::bestTime)
        .template field<Ref<Object>>("selectDialog", &T::selectDialog)
        .template field<Ref<Object>>("loading", &T::loading);
    // A null member pointer means the list has no such field, and the name is then not registered.
    if (gecikme) t.field("gecikme", gecikme);
    t.template privateField<int>("tempID", &T::tempID);
    t.method("SelectLevel", static_cast<void (T::*)(int)>(&T::SelectLevel))
        .method("SelectLevelNow", static_cast<void (T::*)()>(&T::SelectLevelNow));
}

}  // namespace sw
