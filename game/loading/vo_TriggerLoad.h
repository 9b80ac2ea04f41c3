// vo_TriggerLoad: starts loading a scene list entry when anything enters this object's trigger volume.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class vo_TriggerLoad : public Component {
    SW_COMPONENT(vo_TriggerLoad)
public:
    static void reflect(TypeBuilder<vo_TriggerLoad>& t);

    void OnTriggerEnter(Collider& other) override;

    std::string SceneName;  // the scene list entry to load
};

}  // namespace sw
