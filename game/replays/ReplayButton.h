// ReplayButton: the "Watch replay" action of the finish and failure menus. Its button calls
// WatchReplay, which asks the program to show the attempt just played; where the program shows no
// replays (scenario runs) it only logs that.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class ReplayButton : public Component {
    SW_COMPONENT(ReplayButton)
public:
    static void reflect(TypeBuilder<ReplayButton>& t);

    // Button method: watch the attempt so far.
    void WatchReplay();
};

}  // namespace sw
