// sliderkova and kilitkontrol: menu components without behaviour or fields; scenes carry them as markers.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class sliderkova : public Component {
    SW_COMPONENT(sliderkova)
public:
    static void reflect(TypeBuilder<sliderkova>& /*t*/) {}
};

class kilitkontrol : public Component {
    SW_COMPONENT(kilitkontrol)
public:
    static void reflect(TypeBuilder<kilitkontrol>& /*t*/) {}
};

}  // namespace sw
