// MenuCamera: a menu prop camera that switches its own object off in garage scenes.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class MenuCamera : public Component {
    SW_COMPONENT(MenuCamera)
public:
    static void reflect(TypeBuilder<MenuCamera>& /*t*/) {}

    void Start() override;
};

}  // namespace sw
