// Timer: the level's stopwatch. Shows the game-clock time since it started as minutes, seconds and
// hundredths ("01 : 07 : 35"); it stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class Timer : public Component {
    SW_COMPONENT(Timer)
public:
    static void reflect(TypeBuilder<Timer>& t);

    void Start() override;
    void Update() override;

    Ref<Text> timerLabel;

private:
    float timecount = 0.0f;  // elapsed game-clock seconds
    float time = 0.0f;       // kept for the scenes' data; no step reads it
    float starttime = 0.0f;  // game-clock seconds at start
    int fraction = 0;        // hundredths
    int minutes = 0;
    int seconds = 0;
};

}  // namespace sw
