// Parallax: scrolls the texture of the UI image on its object sideways with game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class Parallax : public Component {
    SW_COMPONENT(Parallax)
public:
    static void reflect(TypeBuilder<Parallax>& t);

    void Update() override;

    float speed = 0.5f;  // texture widths per second
    float start = 0.0f;  // starting texture offset

private:
    Vec2 offset;
};

}  // namespace sw
