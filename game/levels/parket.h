// parket: a drop zone that switches its finish object on when a piece tagged "Cargo" enters it
// (through the level manager when the object is the manager's finish menu).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;

class parket : public Component {
    SW_COMPONENT(parket)
public:
    static void reflect(TypeBuilder<parket>& t);

    void OnTriggerEnter(Collider& other) override;

    Ref<Object> finsih;      // switched on when cargo enters; never switched off here
    Ref<Object> kontrol;     // kept for the scenes' data; no step reads it
    Ref<Object> vnckontrol;  // kept for the scenes' data; no step reads it
};

}  // namespace sw
