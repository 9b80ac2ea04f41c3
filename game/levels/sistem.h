// sistem: hides the info objects of its kapatyeni when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class kapatyeni;

class sistem : public Component {
    SW_COMPONENT(sistem)
public:
    static void reflect(TypeBuilder<sistem>& t);

    void Start() override;

    Ref<kapatyeni> get;
};

}  // namespace sw
