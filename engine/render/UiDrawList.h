// UiDrawList: the triangles of this frame's user interface in window pixels (origin bottom left),
// grouped into batches by texture. The UI system fills it headless; a renderer only draws it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sw {

class Sprite;
class FontAtlas;

struct UiVertex {
    Vec2 position;  // pixels
    Vec2 uv;        // texture coordinates, v = 0 at the picture's top row
    Color color;
};

// A run of triangles sharing one texture: a sprite, a font's coverage atlas, or none (plain colour).
struct UiBatch {
    const Sprite* sprite = nullptr;
    const FontAtlas* font = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
};

class UiDrawList {
public:
    void clear() {
        vertices_.clear();
        batches_.clear();
    }
    // Adds a quad given corners in order bottom-left, bottom-right, top-right, top-left and their uvs.
    void addQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color, const Sprite* sprite,
                 const FontAtlas* font);
    // Adds one triangle.
    void addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Sprite* sprite,
                     const FontAtlas* font);
    // Adds ready-made triangles (three vertices each) in one texture: a cached text's glyph quads.
    void addVertices(const UiVertex* first, std::size_t count, const Sprite* sprite, const FontAtlas* font);
    static constexpr std::size_t kVerticesPerQuad = 6;
    // The six vertices (two triangles) of a quad given its corners and uvs as addQuad takes them.
    static void quadVertices(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color, UiVertex (&out)[6]);

    [[nodiscard]] const std::vector<UiVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<UiBatch>& batches() const { return batches_; }

private:
    void useTexture(const Sprite* sprite, const FontAtlas* font);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

// What fills a frame's UI draw list: the UI system implements it, so that the renderers take the
// user interface without depending on the UI layer above them.
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    // Builds the draw list of the last layout (read-only: changes no game state).
    virtual void buildDrawList(UiDrawList& out) = 0;
};

}  // namespace sw
