// RenderFrame: what one frame shows, gathered from the loaded scenes without touching a GPU:
// the enabled cameras in drawing order, the lights, the mesh instances, and the sky. Line
// renderers become camera-facing ribbons per camera. A renderer (OpenGL, or none) only reads this,
// so gathering is the same headless and windowed and never changes game state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace sw {

class World;
class Camera;
class Material;
class Sprite;
class Mesh;
struct MeshData;

// The view height (pixels) levels of detail are chosen for when the caller knows none.
inline constexpr float kReferenceViewHeight = 720.0f;

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 position;
    Vec3 forward;
    Color background;
    bool clearToSky = true;
};

struct LightData {
    LightType type = LightType::Point;
    Vec3 position;
    Vec3 direction;   // where the light shines (unit)
    Color color;      // colour times intensity
    float range = 10.0f;
    float cosOuter = 0.0f;  // spot cone edge
    float cosInner = 0.0f;  // full brightness inside this
    bool shadows = false;
};

// Lamps (point and spot lights, and directional lights after the sun) that light one draw item at
// most: the strongest of those that reach it (see LampChoice.h). Indices into RenderFrame::lights,
// strongest first; the unused slots hold kNoLamp.
inline constexpr int kLampsPerItem = 8;
// Lights of a frame that items may be lit by; further ones are gathered but light nothing.
inline constexpr int kMaxFrameLights = 32;
inline constexpr std::uint8_t kNoLamp = 255;
using ItemLamps = std::array<std::uint8_t, kLampsPerItem>;

struct DrawItem {
    // User-provided, so a new item in the frame's list takes the defaults below without first being
    // zero-filled (value-initialising an item of implicit constructor clears its 184 bytes).
    DrawItem() {}  // NOLINT(modernize-use-equals-default)
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    const MeshData* meshData = nullptr;  // a generated mesh drawn instead of the primitive, or none
    const Mesh* source = nullptr;        // the mesh resource meshData is a level of detail of, or none
    Mat4 model;
    Color color;
    Color emission;
    const Sprite* texture = nullptr;  // the material's texture, or none (plain colour)
    const Sprite* normalMap = nullptr;  // the material's normal map where the preset draws them, or none
    Vec2 uvScale{1.0f, 1.0f};         // texture coordinates drawn: uv * uvScale + uvOffset
    Vec2 uvOffset;
    Vec3 centre;          // bounding sphere in world space
    float radius = 1.0f;
    bool castShadows = true;
    bool unlit = false;
    ItemLamps lamps = noLamps();
    [[nodiscard]] static constexpr ItemLamps noLamps() {
        ItemLamps none{};
        none.fill(kNoLamp);
        return none;
    }
    [[nodiscard]] bool transparent() const { return color.a < 0.999f; }
};

struct SkyColors {
    Color top = Color::rgba8(70, 130, 200);
    Color horizon = Color::rgba8(200, 220, 235);  // also the colour of the distance fog
    Color ground = Color::rgba8(110, 110, 100);
    float clouds = 0.3f;     // cloud cover, 0 clear to 1 overcast
    float fogEnd = 170.0f;   // metres from the eye where the fog hides everything
};

// One billboard particle, in world space.
struct ParticleData {
    Vec3 position;
    float size = 0.5f;  // metres across
    Color color;        // alpha fades it
};

struct LineVertex {
    Vec3 position;
    Color color;
};

// Resolves material texture and normal-map names to sprites, remembering the answers per material
// so a steady frame does no name look-ups.
struct TextureCache {
    struct Entry {
        std::string name;
        const Sprite* sprite = nullptr;
    };
    struct MaterialEntry {
        Entry texture;
        Entry normalMap;
    };
    std::unordered_map<const Material*, MaterialEntry> entries;  // nodes stay put, so the pointers below stay valid
    // Per item of the last frame, its material and that material's entry: renderers come in the
    // same order frame after frame, so an item's entry is found without hashing.
    std::vector<std::pair<const Material*, MaterialEntry*>> byItem;
};

// Bounding spheres of generated meshes in their own space, worked out once per mesh.
struct MeshBoundsCache {
    struct Entry {
        Vec3 centre;
        float radius = 0.0f;
    };
    std::unordered_map<const MeshData*, Entry> entries;  // nodes stay put, so the pointers below stay valid
    // Per item of the last frame, its mesh and that mesh's entry (as TextureCache::byItem).
    std::vector<std::pair<const MeshData*, const Entry*>> byItem;
};

struct RenderFrame {
    std::vector<CameraView> cameras;  // drawing order: ascending depth
    std::vector<LightData> lights;    // enabled lights; directional ones first
    std::vector<DrawItem> items;
    std::vector<ParticleData> particles;  // at most the preset's particle budget
    SkyColors sky;
    QualityPreset quality = GraphicsSettings::kPresets[2];  // render scale: GraphicsSettings::renderScale()
    bool colourGrading = false;       // the grade is applied to the lit meshes and the sky
    bool lightShafts = false;         // the sky draws shafts round the sun, the air glows toward it
    int shadowLight = -1;             // index of the light whose shadows are drawn, or -1
    TextureCache textures;
    MeshBoundsCache meshBounds;
};

// Gathers the frame for a view of the given aspect ratio (width / height) and height in pixels.
// Generated meshes are drawn at the coarsest level of detail the preset's tolerance allows as the
// first camera sees them, and each item gets the lamps that light it (chooseLamps). settings may be null.
void gatherRenderFrame(World& world, const GraphicsSettings* settings, float aspect, RenderFrame& out,
                       float viewHeightPixels = kReferenceViewHeight);

// The live particles of every enabled emitter, at most budget of them, emitters in list order.
void gatherParticles(World& world, int budget, std::vector<ParticleData>& out);

// The triangles of every enabled line renderer as ribbons facing a camera at eye (three vertices each).
// minWidthPerMetre keeps each end of a ribbon at least that wide per metre of its distance from the
// eye, so a thin cable far off stays a solid line on screen instead of breaking into dots.
void buildLineRibbons(World& world, Vec3 eye, std::vector<LineVertex>& out, float minWidthPerMetre = 0.0f);

// The view and projection of a camera at its object's transform.
[[nodiscard]] CameraView makeCameraView(const Camera& camera, float aspect);

}  // namespace sw
