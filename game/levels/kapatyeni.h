// kapatyeni: gathers the active info objects (tag "bilgi") when it starts and again 5 seconds later,
// and hides or shows the gathered ones on buttons.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

class kapatyeni : public Component {
    SW_COMPONENT(kapatyeni)
public:
    static void reflect(TypeBuilder<kapatyeni>& t);

    void Start() override;

    // Hides every gathered object, in list order.
    void kapat();
    // Shows every gathered object, in list order.
    void ac();

    std::vector<Ref<Object>> W1P;

    // Tag of the info objects, and the seconds after the start at which they are gathered again.
    static constexpr std::string_view kInfoTag = "bilgi";
    static constexpr float kRegatherSeconds = 5.0f;

private:
    void gather();
    Sequence GatherAgain();
};

}  // namespace sw
