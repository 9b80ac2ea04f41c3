// MeshSize: holds a reference to a mesh; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class MeshRenderer;

class MeshSize : public Component {
    SW_COMPONENT(MeshSize)
public:
    static void reflect(TypeBuilder<MeshSize>& t);

    Ref<MeshRenderer> meshFilter;
};

}  // namespace sw
