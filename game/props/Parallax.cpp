/*
 * Scrolls the image by setting its material's texture offset every frame.
 */
#include "game/props/Parallax.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

void Parallax::Update() {
    // Computed from total time instead of added up per frame, so rounding errors do not build up:
    // start 0 and speed 0.5 give 1.5 after three seconds.
    offset.x = start + static_cast<float>(time().time()) * speed;
    offset.y = 0.0f;
    if (Image* image = gameObject().getComponent<Image>(); image && image->material)
        image->material->mainTextureOffset = offset;
}

void Parallax::reflect(TypeBuilder<Parallax>& t) {
    t.field("speed", &Parallax::speed).field("start", &Parallax::start).privateField("offset", &Parallax::offset);
}

}  // namespace sw
