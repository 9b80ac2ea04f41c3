// HookCrane: the hook block's component, on the same object as CraneController::hook. It reads the
// rope limit through craneControllerScript. This class holds its data model; the hook's physics
// (HookPhysics) is added by the hook block's own behaviour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class CraneController;

class HookCrane : public Component {
    SW_COMPONENT(HookCrane)
public:
    static void reflect(TypeBuilder<HookCrane>& t);

    Ref<CraneController> craneControllerScript;
};

}  // namespace sw
