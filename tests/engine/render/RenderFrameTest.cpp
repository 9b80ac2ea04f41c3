/*
 * Builds small scenes, gathers them into a RenderFrame and checks the plain data that comes out:
 * cameras, lights, sky, draw items and line ribbons. Nothing has to be drawn for this. The scene
 * tests share a fixture whose frame is gathered into repeatedly while settings, materials or
 * positions change in between, so a gather must replace what the last one left. The final test
 * goes through world.frame instead, where a NullRenderer does the gathering as a service of the
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultResources.h"

namespace sw {
namespace {

// Scene, settings and frame for one test; gtest makes a new fixture for each, so changed presets
// do not leak between tests. The order of the members matters: world is built from log, and scene
// from world.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : world(log), scene(world.createScene("render")) { log.setEcho(false); }
    Log log;
    World world;
    Scene& scene;
    GraphicsSettings settings;
    RenderFrame frame;
};

TEST_F(RenderFixture, CamerasDrawByDepthAndDisabledOnesAreLeftOut) {
    // Made in the opposite order to their depths, so a list in order of creation would fail: -1
    // must come before 5.
    auto& top = scene.createObject("Top").addComponent<Camera>();
    top.depth = 5;
    auto& base = scene.createObject("Base").addComponent<Camera>();
    base.depth = -1;
    auto& off = scene.createObject("Off").addComponent<Camera>();
    off.setEnabled(false);
    gatherRenderFrame(world, &settings, 16.0f / 9.0f, frame);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].camera, &base);
    EXPECT_EQ(frame.cameras[1].camera, &top);
}

TEST_F(RenderFixture, ACameraProjectsWhatIsInFrontOfItIntoView) {
    Object& o = scene.createObject("Cam");
    o.transform().setPosition({0, 2, -10});
    auto& cam = o.addComponent<Camera>();
    const CameraView v = makeCameraView(cam, 1.0f);
    // Takes a world point to the -1 to 1 range of the view. The matrix's bottom row gives w, which
    // grows with the distance in a perspective view, and the other three are divided by it.
    auto ndc = [&](Vec3 p) {
        const Mat4& m = v.viewProjection;
        const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        const Vec3 c = m.transformPoint(p);
        return Vec3{c.x / w, c.y / w, c.z / w};
    };
    // The camera stands at (0, 2, -10) unturned and looks along +z, so this point is 10 m straight
    // ahead and lands in the middle of the picture.
    const Vec3 ahead = ndc({0, 2, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(ndc({3, 2, 0}).x, 0.0f);  // right of the camera is right on screen
    EXPECT_GT(ndc({0, 4, 0}).y, 0.0f);  // above is up
}

TEST_F(RenderFixture, TheSunCastsShadowsOnlyAtPresetsThatAllowThem) {
    scene.createObject("Lamp").addComponent<Light>().type = LightType::Spot;  // listed after the sun all the same
    Object& sun = scene.createObject("Sun");
    auto& l = sun.addComponent<Light>();
    l.type = LightType::Directional;
    l.shadows = true;
    l.intensity = 0.5f;
    l.shadows = false;
    gatherRenderFrame(world, &settings, 1.0f, frame);
    EXPECT_EQ(frame.shadowLight, -1) << "a sun that casts no shadows";
    l.shadows = true;
    for (int level : {0, 1, 2}) {
        settings.setQualityLevel(level);
        gatherRenderFrame(world, &settings, 1.0f, frame);
        ASSERT_EQ(frame.lights.size(), 2u);
        EXPECT_EQ(frame.lights[0].type, LightType::Directional);
        // The light's intensity is already multiplied into the colour: white at 0.5 gives 0.5.
        EXPECT_NEAR(frame.lights[0].color.r, 0.5f, 1e-6f);
        // shadowLight is an index into frame.lights, where the sun comes first; -1 means that no
        // light casts shadows.
        EXPECT_EQ(frame.shadowLight, GraphicsSettings::kPresets[static_cast<std::size_t>(level)].shadows ? 0 : -1) << level;
    }
}

// A software rasteriser draws the 3D view smaller at every preset and a GPU only where the preset
// says; the player's resolution step multiplies either.
TEST_F(RenderFixture, TheViewIsDrawnAtTheRasterisersShareOfTheWindowTimesTheResolutionStep) {
    for (bool software : {false, true})
        for (int level : {0, 1, 2})
            for (int step : {0, 2}) {
                settings.setSoftwareRasteriser(software);
                settings.setQualityLevel(level);
                settings.setResolutionStep(step);
                gatherRenderFrame(world, &settings, 1.0f, frame);
                const QualityPreset& p = GraphicsSettings::kPresets[static_cast<std::size_t>(level)];
                // The two factors are looked up separately, the first by preset and rasteriser,
                // the second by the player's step, so a change to either table carries over to
                // this test.
                const float expected = (software ? p.softwareRenderScale : p.renderScale) * GraphicsSettings::kResolutionScales[static_cast<std::size_t>(step)];
                EXPECT_FLOAT_EQ(frame.quality.renderScale, expected) << software << " " << level << " " << step;
                if (software) {
                    // Holds for every preset and step tried: in software at most half the window's
                    // scale is drawn.
                    EXPECT_LE(frame.quality.renderScale, 0.5f);
                }
            }
}

// The three skies the menu offers must read apart: clouds, how far the fog lets one see, and the
// sun's light all differ, and the sky's sun tint colours the sun but not the lamps.
TEST_F(RenderFixture, EachSkyBringsItsCloudsFogAndSunLight) {
    ResourceLibrary library;
    addDefaultMaterials(library);
    auto& sun = scene.createObject("Sun").addComponent<Light>();
    sun.type = LightType::Directional;
    auto& lamp = scene.createObject("Lamp").addComponent<Light>();
    lamp.type = LightType::Spot;
    // Holds copies, because frame is overwritten by the gather for the next sky.
    struct Seen {
        SkyColors sky;
        Color sun;
    };
    std::vector<Seen> seen;
    for (std::string_view name : {palette::kSkyDay, palette::kSkyDusk, palette::kSkyOvercast}) {
        Material* sky = library.find<Material>(name);
        ASSERT_NE(sky, nullptr) << name;
        // The sky reaches the frame through the settings, not through an object in the scene.
        settings.setSkybox(sky);
        gatherRenderFrame(world, &settings, 1.0f, frame);
        ASSERT_EQ(frame.lights.size(), 2u);
        EXPECT_EQ(frame.lights[1].color, Color::white()) << "a lamp keeps its own colour under " << name;
        seen.push_back({frame.sky, frame.lights[0].color});
    }
    // References into the vector are taken only now that it has stopped growing; a later push_back
    // could move the elements.
    const Seen& day = seen[0];
    const Seen& dusk = seen[1];
    const Seen& cloudy = seen[2];
    EXPECT_EQ(day.sun, Color::white());
    EXPECT_LT(dusk.sun.b, dusk.sun.r * 0.6f) << "the dusk sun is orange";
    // White adds up to 3, so the overcast sun keeps less than two thirds of the daylight sum.
    EXPECT_LT(cloudy.sun.r + cloudy.sun.g + cloudy.sun.b, 2.0f) << "the sun is dim under cloud";
    EXPECT_GT(cloudy.sky.clouds, day.sky.clouds + 0.3f);
    EXPECT_LT(cloudy.sky.fogEnd, day.sky.fogEnd * 0.8f) << "the haze closes in under cloud";
    EXPECT_LT(dusk.sky.fogEnd, day.sky.fogEnd);
}

TEST_F(RenderFixture, EmissionFollowsTheSharedMaterialsKeyword) {
    Material lamp("lamp");
    lamp.emissionColor = Color{1, 0.5f, 0};
    // Both renderers point to the one material, so a keyword switched on there shows in both draw
    // items at the next gather.
    for (const char* name : {"Left", "Right"}) scene.createObject(name).addComponent<MeshRenderer>().material = &lamp;
    gatherRenderFrame(world, &settings, 1.0f, frame);
    // The emission colour is set but has no effect until the keyword is enabled.
    for (const DrawItem& item : frame.items) EXPECT_EQ(item.emission, Color::black());
    lamp.enableKeyword(Material::kEmissionKeyword);
    gatherRenderFrame(world, &settings, 1.0f, frame);
    for (const DrawItem& item : frame.items) EXPECT_EQ(item.emission, (Color{1, 0.5f, 0, 1}));
}

TEST_F(RenderFixture, AGeneratedMeshAndItsTextureTilingReachTheDrawItem) {
    MeshBuilder builder;
    builder.box({}, {2.0f, 1.0f, 1.0f}, 0.1f);
    // The frame refers to this mesh's data and does not copy it, so mesh has to outlive the checks
    // on frame.items.
    Mesh mesh("part", builder.take());
    Material material("ground");
    material.mainTextureScale = {2.0f, 0.5f};
    auto& drawn = scene.createObject("Part").addComponent<MeshRenderer>();
    drawn.meshName = &mesh;
    drawn.material = &material;
    drawn.textureTiling = {10.0f, 4.0f};
    auto& plain = scene.createObject("Plain").addComponent<MeshRenderer>();
    plain.mesh = PrimitiveMesh::Cylinder;
    gatherRenderFrame(world, &settings, 1.0f, frame);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[0].meshData, &mesh.data());
    // The material's scale and the renderer's tiling multiply per axis: 2 x 10 = 20 and 0.5 x 4 =
    // 2.
    EXPECT_EQ(frame.items[0].uvScale, (Vec2{20.0f, 2.0f}));
    // Bounds from the mesh itself (a 2 x 1 x 1 box with rounded corners), not from a unit primitive.
    EXPECT_GT(frame.items[0].radius, 1.1f);
    // A sharp box would reach sqrt(1 + 0.25 + 0.25), about 1.22, at its corners. With a bevel of
    // 0.1 the inner core's corner is (0.9, 0.4, 0.4), 1.06 from the centre, so no point lies
    // farther out than about 1.16.
    EXPECT_LT(frame.items[0].radius, std::sqrt(1.5f));
    // A primitive carries no mesh data of its own; the item names its kind in mesh instead.
    EXPECT_EQ(frame.items[1].meshData, nullptr);
    EXPECT_EQ(frame.items[1].mesh, PrimitiveMesh::Cylinder);
}

// A material's normal map reaches the draw item only at presets that draw normal maps.
TEST_F(RenderFixture, NormalMapsAreDrawnWherePresetsAllowThem) {
    ResourceLibrary library;
    addDefaultResources(library);
    // gatherRenderFrame is given only the world, so the library must be one of its services for
    // the material's texture names to be found.
    world.addService(library);
    auto& tyre = scene.createObject("Tyre").addComponent<MeshRenderer>();
    tyre.material = library.find<Material>(palette::kTyre);
    ASSERT_NE(tyre.material, nullptr);
    for (int level : {0, 1, 2}) {
        settings.setQualityLevel(level);
        gatherRenderFrame(world, &settings, 1.0f, frame);
        ASSERT_EQ(frame.items.size(), 1u);
        const bool drawn = GraphicsSettings::kPresets[static_cast<std::size_t>(level)].normalMaps;
        // Compared by address: the item has to point to the very sprite the library holds, or to
        // null where the preset leaves normal maps out.
        EXPECT_EQ(frame.items[0].normalMap, drawn ? library.find<Sprite>(tyre.material->normalMapName) : nullptr) << level;
        EXPECT_NE(frame.items[0].texture, nullptr);
    }
    EXPECT_FALSE(GraphicsSettings::kPresets[0].normalMaps) << "Low keeps every pixel cheap";
    // library is a local and is destroyed before the fixture's world, so the world has to let go
    // of it first.
    world.removeService(library);
}

// Far meshes draw coarser levels of detail; a stricter preset keeps more detail at the same distance.
TEST_F(RenderFixture, GeneratedMeshesDrawCoarserLevelsFartherAway) {
    MeshBuilder builder;
    builder.sphere({}, 0.5f, 64, 32);
    Mesh mesh("ball", builder.take());
    Object& eye = scene.createObject("Eye");
    // The camera stays at the origin looking along +z, so the metres given to levelAt are the
    // distance to the ball's centre.
    eye.addComponent<Camera>();
    Object& ball = scene.createObject("Ball");
    ball.addComponent<MeshRenderer>().meshName = &mesh;
    // Moves the ball, gathers again and finds the level whose data the draw item points to. The
    // search starts at the finest: where a level is just the finer one again, the lower number is
    // returned. The result -1 means the data belongs to no level of this mesh.
    auto levelAt = [&](float metres, int quality) {
        settings.setQualityLevel(quality);
        ball.transform().setPosition({0.0f, 0.0f, metres});
        gatherRenderFrame(world, &settings, 16.0f / 9.0f, frame);
        for (int level = 0; level < Mesh::kLodLevels; ++level)
            if (frame.items.at(0).meshData == &mesh.lod(level)) return level;
        return -1;
    };
    EXPECT_EQ(levelAt(1.0f, 2), 0);
    EXPECT_GT(levelAt(60.0f, 2), 0);
    // Needs the coarsest level to be a mesh of its own; if it shared the data of the one before,
    // the search would stop earlier.
    EXPECT_EQ(levelAt(400.0f, 0), Mesh::kLodLevels - 1);
    for (float metres : {6.0f, 15.0f, 40.0f}) EXPECT_LE(levelAt(metres, 2), levelAt(metres, 0)) << metres;
    // Whichever level is drawn, source still names the whole mesh.
    EXPECT_EQ(frame.items.at(0).source, &mesh);
}

TEST_F(RenderFixture, LineRibbonsFaceTheEyeAndTaperWithTheWidths) {
    auto& line = scene.createObject("Cable").addComponent<LineRenderer>();
    line.setPositionCount(3);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {0, 5, 0});
    line.setPosition(2, {0, 10, 0});
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    std::vector<LineVertex> tris;
    // Level with the middle of the line and 10 m in front. The line and the eye share the plane x
    // = 0, so the ribbon spreads along x and its faces point along z.
    const Vec3 eye{0, 5, -10};
    buildLineRibbons(world, eye, tris);
    ASSERT_EQ(tris.size(), 12u);  // two segments, two triangles each
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 n = cross(tris[i + 1].position - tris[i].position, tris[i + 2].position - tris[i].position).normalized();
        // The absolute value accepts either winding, since only the plane of the triangle matters
        // here.
        EXPECT_NEAR(std::fabs(dot(n, Vec3{0, 0, -1})), 1.0f, 1e-4f);  // faces the eye
    }
    // Vertices 0 and 1 are the two sides of the ribbon at its start; 8 and 11, in the second
    // segment, are the two sides at its end.
    EXPECT_NEAR(distance(tris[0].position, tris[1].position), 0.2f, 1e-5f);  // start width
    EXPECT_NEAR(distance(tris[8].position, tris[11].position), 0.6f, 1e-5f);  // end width
    // Kept at least 0.05 m wide per metre away: the start, about 11 m off, widens; the end stays 0.6.
    buildLineRibbons(world, eye, tris, 0.05f);
    // The start is sqrt(25 + 100) = 11.18 m from the eye, so the least width is 0.559 m: more than
    // the 0.2 asked for at the start, less than the 0.6 at the end.
    EXPECT_NEAR(distance(tris[0].position, tris[1].position), 0.05f * distance(eye, Vec3{0, 0, 0}), 1e-4f);
    EXPECT_NEAR(distance(tris[8].position, tris[11].position), 0.6f, 1e-5f);
    // One point makes no segment, and the output must be cleared, not left with the ribbons of the
    // call before.
    line.setPositionCount(1);
    buildLineRibbons(world, eye, tris);
    EXPECT_TRUE(tris.empty());
}

TEST(PrimitiveMeshes, ShapesHaveTheStatedSizesAndUnitNormals) {
    struct Case {
        PrimitiveMesh mesh;
        Vec3 extent;  // half sizes
    };
    // The capsule is 2 m tall where the cylinder is 1 m, and the plane is 10 m square with no
    // thickness.
    for (const Case& c : {Case{PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}}, Case{PrimitiveMesh::Cylinder, {0.5f, 0.5f, 0.5f}},
                          Case{PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}}, Case{PrimitiveMesh::Capsule, {0.5f, 1.0f, 0.5f}},
                          Case{PrimitiveMesh::Plane, {5.0f, 0.0f, 5.0f}}}) {
        const MeshData m = makePrimitive(c.mesh);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Only the largest coordinates are measured; starting from zero suits shapes centred on
        // the origin, and leaves y at 0 for the flat plane.
        Vec3 hi{};
        for (const MeshVertex& v : m.vertices) {
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
        }
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        EXPECT_NEAR(hi.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.extent.z, 1e-4f);
    }
}

}  // namespace
}  // namespace sw

#include "engine/render/NullRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

TEST_F(RenderFixture, TheNullRendererGathersWhatAFrameWouldShow) {
    UiSystem ui;
    NullRenderer renderer(&ui, &settings);
    world.addService(ui);
    world.addService(renderer);
    scene.createObject("Cam").addComponent<Camera>();
    // A renderer with neither mesh nor material assigned still gives one draw item.
    scene.createObject("Box").addComponent<MeshRenderer>();
    auto& line = scene.createObject("Cable").addComponent<LineRenderer>();
    line.setPositionCount(2);
    // Two points make one segment, hence the 6 ribbon vertices expected below.
    line.setPosition(1, {0, 0, 5});
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    // The icon must be a child of the canvas, with a rectangle to fill, to appear in the UI; its
    // image is one quad, two triangles of 3 vertices.
    Object& icon = scene.createObject("Icon", &canvas);
    icon.addComponent<RectTransform>();
    icon.addComponent<Image>();
    // One step of the world makes the renderer gather exactly once, without a call from the test.
    world.frame(0.02f);
    EXPECT_EQ(renderer.framesGathered(), 1);
    EXPECT_EQ(renderer.lastFrame().cameras.size(), 1u);
    EXPECT_EQ(renderer.lastFrame().items.size(), 1u);
    EXPECT_EQ(renderer.lastRibbons().size(), 6u);
    EXPECT_EQ(renderer.lastUi().vertices().size(), 6u);
    // The UI vertices are built anew each frame, so hiding the only image leaves none.
    icon.setActive(false);
    world.frame(0.02f);
    EXPECT_TRUE(renderer.lastUi().vertices().empty());
}

}  // namespace
}  // namespace sw
