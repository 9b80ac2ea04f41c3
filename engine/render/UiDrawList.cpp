#include "engine/render/UiDrawList.h"

namespace sw {

void UiDrawList::useTexture(const Sprite* sprite, const FontAtlas* font) {
    if (batches_.empty() || batches_.back().sprite != sprite || batches_.back().font != font)
        batches_.push_back({sprite, font, static_cast<int>(vertices_.size()), 0});
}

void UiDrawList::addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Sprite* sprite,
                             const FontAtlas* font) {
    useTexture(sprite, font);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().vertexCount += 3;
}

void UiDrawList::addQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color, const Sprite* sprite,
                         const FontAtlas* font) {
    const UiVertex v[4] = {{p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color}, {p[3], uv[3], color}};
    addTriangle(v[0], v[1], v[2], sprite, font);
    addTriangle(v[0], v[2], v[3], sprite, font);
}

}  // namespace sw
