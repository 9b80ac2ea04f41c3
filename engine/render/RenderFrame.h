// RenderFrame: what one frame shows, gathered from the loaded scenes without touching a GPU:
// the enabled cameras in drawing order, the lights, the mesh instances, and the sky. Line
// renderers become camera-facing ribbons per camera. A renderer (OpenGL, or none) only reads this,
// so gathering is the same headless and windowed and never changes game state.
#pragma once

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

struct DrawItem {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Mat4 model;
    Color color;
    Color emission;
    bool castShadows = true;
    bool unlit = false;
    [[nodiscard]] bool transparent() const { return color.a < 0.999f; }
};

struct SkyColors {
    Color top = Color::rgba8(70, 130, 200);
    Color horizon = Color::rgba8(200, 220, 235);
    Color ground = Color::rgba8(110, 110, 100);
};

struct LineVertex {
    Vec3 position;
    Color color;
};

struct RenderFrame {
    std::vector<CameraView> cameras;  // drawing order: ascending depth
    std::vector<LightData> lights;    // enabled lights; directional ones first
    std::vector<DrawItem> items;
    SkyColors sky;
    QualityPreset quality = GraphicsSettings::kPresets[2];
    int shadowLight = -1;             // index of the light whose shadows are drawn, or -1
};

// Gathers the frame for a view of the given aspect ratio (width / height). settings may be null.
void gatherRenderFrame(World& world, const GraphicsSettings* settings, float aspect, RenderFrame& out);

// The triangles of every enabled line renderer as ribbons facing a camera at eye (three vertices each).
void buildLineRibbons(World& world, Vec3 eye, std::vector<LineVertex>& out);

// The view and projection of a camera at its object's transform.
[[nodiscard]] CameraView makeCameraView(const Camera& camera, float aspect);

}  // namespace sw
