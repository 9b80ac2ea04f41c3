// delete: clears the whole progress store when it starts, so a scene carrying it resets all
// progress each time it loads. The C++ class is delete_ because delete is a keyword; scene files
// and reflection use the name "delete".
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class delete_ : public Component {
public:
    static constexpr std::string_view kTypeName = "delete";
    [[nodiscard]] std::string_view typeName() const override { return kTypeName; }
    [[nodiscard]] std::uint32_t callbackMask() const override { return kCallsStart; }

    static void reflect(TypeBuilder<delete_>& t);

    void Start() override;
};

}  // namespace sw
