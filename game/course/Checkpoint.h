// Checkpoint: a trigger gate of the checkpoint course. A course car driven into it tells the lap
// timer the gate's index; the timer decides whether it was the one due.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class LapTimer;

class Checkpoint : public Component {
    SW_COMPONENT(Checkpoint)
public:
    static void reflect(TypeBuilder<Checkpoint>& t);

    // A collider of a driven course car entered the gate.
    void OnTriggerEnter(Collider& other) override;

    int index = 0;  // 0 is the start and finish line
    Ref<LapTimer> timer;
};

}  // namespace sw
