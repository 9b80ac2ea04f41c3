// vo_ImageClamp: scrolls the texture of the raw image on its own object, every frame.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class RawImage;

class vo_ImageClamp : public Component {
    SW_COMPONENT(vo_ImageClamp)
public:
    static void reflect(TypeBuilder<vo_ImageClamp>& t);

    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    void Awake() override;
    void Update() override;

    Direction m_Direction = Direction::Right;
    float Speed = 0.0f;  // texture coordinates per second

private:
    Ref<RawImage> m_Image;
};

template <>
struct EnumNames<vo_ImageClamp::Direction> {
    static constexpr std::array names{"Left", "Right", "Up", "Down"};
};

}  // namespace sw
