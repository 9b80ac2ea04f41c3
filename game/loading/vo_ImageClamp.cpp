/*
 * Shifts the uvRect of a RawImage by Speed times the frame time, along the one axis that
 * m_Direction picks.
 */
#include "game/loading/vo_ImageClamp.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

void vo_ImageClamp::Awake() { m_Image = gameObject().getComponent<RawImage>(); }

void vo_ImageClamp::Update() {
    if (!m_Image) return;
    const float step = Speed * time().deltaTime();
    Rect& uv = m_Image->uvRect;
    switch (m_Direction) {
    // Moving the sampled window right makes the picture slide left, hence the plus. At Speed 0.5 a
    // 0.1 s frame adds 0.05.
    case Direction::Left: uv.x += step; break;
    case Direction::Right: uv.x -= step; break;
    case Direction::Up: uv.y -= step; break;
    case Direction::Down: uv.y += step; break;
    }
}

void vo_ImageClamp::reflect(TypeBuilder<vo_ImageClamp>& t) {
    t.field("m_Direction", &vo_ImageClamp::m_Direction)
        .field("Speed", &vo_ImageClamp::Speed)
        .privateField("m_Image", &vo_ImageClamp::m_Image);
}

}  // namespace sw
