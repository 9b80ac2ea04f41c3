/*
 * Appends UI triangles to one vertex array and cuts it into consecutive batches by sprite and
 * font, with each add selecting its batch before appending so that the batch's first vertex is
 * right.
 */
#include "engine/render/UiDrawList.h"

namespace sw {

// Compares with the last batch only, so textures A, B, A give three batches and the order of
// adding survives.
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

void UiDrawList::addVertices(const UiVertex* first, std::size_t count, const Sprite* sprite, const FontAtlas* font) {
    // Returning before useTexture keeps an empty add from opening a batch without vertices.
    if (count == 0) return;
    useTexture(sprite, font);
    vertices_.insert(vertices_.end(), first, first + count);
    batches_.back().vertexCount += static_cast<int>(count);
}

void UiDrawList::quadVertices(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color, UiVertex (&out)[6]) {
    out[0] = {p[0], uv[0], color};
    out[1] = {p[1], uv[1], color};
    out[2] = {p[2], uv[2], color};
    // The second triangle is corners 0, 2, 3, wound the same way as 0, 1, 2.
    out[3] = out[0];
    out[4] = out[2];
    out[5] = {p[3], uv[3], color};
}

void UiDrawList::addQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color, const Sprite* sprite,
                         const FontAtlas* font) {
    UiVertex v[6];
    quadVertices(p, uv, color, v);
    addVertices(v, 6, sprite, font);
}

}  // namespace sw
