#include "game/course/Checkpoint.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "game/course/CourseCar.h"
#include "game/course/LapTimer.h"

namespace sw {

void Checkpoint::OnTriggerEnter(Collider& other) {
    const Rigidbody* rb = other.attachedRigidbody();
    const CourseCar* car = rb ? rb->gameObject().getComponent<CourseCar>() : nullptr;
    // A parked car rolled or pushed through counts for nothing: only a driven one races.
    if (!car || !car->isActiveAndEnabled()) return;
    if (LapTimer* t = timer.get()) t->passed(index);
}

void Checkpoint::reflect(TypeBuilder<Checkpoint>& t) {
    t.field("index", &Checkpoint::index).field("timer", &Checkpoint::timer);
}

}  // namespace sw
