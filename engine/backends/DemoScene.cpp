/*
 * Builds the scene object by object: camera and sun, meshes, lamp with its spot, cable, interface,
 * music. Two local helpers carry the repeated work, mesh for a placed primitive with its material
 * and rect for a rectangle pinned to one point of its parent. Resources are looked up by name, so
 * the names here must match those in the library. The result points into the scene, so it is of
 * use only while those objects exist.
 */
#include "engine/backends/DemoScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

Object& mesh(Scene& scene, const char* name, PrimitiveMesh kind, Material* material, Vec3 position, Vec3 scale,
             Vec3 euler = {}) {
    Object& o = scene.createObject(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = kind;
    r.material = material;
    return o;
}

// Both anchors share one point, so size is the rectangle's own size and position is the offset of
// its pivot from that point.
RectTransform& rect(Object& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

DemoScene buildDemoScene(Scene& scene, const ResourceLibrary& library) {
    DemoScene demo;
    auto material = [&](const char* name) { return library.find<Material>(name); };

    Object& camera = scene.createObject("Main Camera");
    camera.transform().setLocalPosition({4.5f, 3.2f, -7.5f});
    // Comes after the position is set, since the direction to look in depends on it.
    camera.transform().lookAt({0.0f, 0.8f, 0.0f});
    camera.addComponent<Camera>().fieldOfView = 55.0f;

    Object& sun = scene.createObject("Sun");
    sun.transform().setLocalEulerAngles({45.0f, -75.0f, 0.0f});
    auto& sunLight = sun.addComponent<Light>();
    sunLight.type = LightType::Directional;
    sunLight.intensity = 0.9f;
    sunLight.color = Color::rgba8(255, 244, 225);
    sunLight.shadows = true;

    mesh(scene, "Ground", PrimitiveMesh::Plane, material("grass"), {0, 0, 0}, {3, 1, 3});
    // The slab is 0.02 thick and centred at 0.01, so its top lies 0.02 above the ground plane and
    // the two do not compete for depth.
    mesh(scene, "Road", PrimitiveMesh::Box, material("asphalt"), {0, 0.01f, 0}, {30, 0.02f, 5});
    // Half of 1.5 is 0.75, so the box rests on the ground with its top at 1.5, the height where
    // the cable ends.
    demo.box = &mesh(scene, "Box", PrimitiveMesh::Box, material("machineYellow"), {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, {0, 25, 0});
    mesh(scene, "Barrel", PrimitiveMesh::Cylinder, material("safetyOrange"), {-2.2f, 0.5f, 0.6f}, {0.7f, 1.0f, 0.7f});
    mesh(scene, "Ball", PrimitiveMesh::Sphere, material("concrete"), {2.0f, 0.5f, -1.0f}, {1, 1, 1});
    mesh(scene, "Post", PrimitiveMesh::Capsule, material("steel"), {-1.5f, 1.5f, 2.5f}, {0.25f, 1.5f, 0.25f});

    // A lamp that glows (its shared material's emission keyword on) and lights the box with a spot.
    Material* lampMaterial = material("lampHead");
    // The other materials are only passed on; this one is dereferenced, so it is checked for null
    // first.
    if (lampMaterial) lampMaterial->enableKeyword(Material::kEmissionKeyword);
    Object& lamp = mesh(scene, "Lamp", PrimitiveMesh::Sphere, lampMaterial, {-1.5f, 3.2f, 2.5f}, {0.35f, 0.35f, 0.35f});
    // A child of the lamp, so the light starts at the lamp and follows it.
    Object& beam = scene.createObject("Beam", &lamp);
    beam.transform().setLocalEulerAngles({55.0f, 180.0f, 0.0f});
    auto& spot = beam.addComponent<Light>();
    spot.type = LightType::Spot;
    spot.range = 12.0f;
    spot.spotAngle = 60.0f;
    spot.intensity = 1.2f;
    spot.color = Color::rgba8(255, 240, 200);

    auto& cable = scene.createObject("Cable").addComponent<LineRenderer>();
    // The count comes first, so that points 0 and 1 exist to be set.
    cable.setPositionCount(2);
    cable.setPosition(0, {-1.5f, 3.0f, 2.5f});
    cable.setPosition(1, {0.0f, 1.5f, 0.0f});
    cable.startWidth = cable.endWidth = 0.06f;
    cable.material = material("cable");

    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& title = scene.createObject("Title", &canvas);
    // Anchor and pivot at the top centre with -30: the title hangs 30 below the upper edge.
    rect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -30}, {1000, 80});
    auto& text = title.addComponent<Text>();
    text.text = "Şantiye: çğıİöşü ÇĞÖŞÜ";
    text.fontSize = 48;
    text.color = Color::white();
    demo.title = &title;

    Object& button = scene.createObject("StartButton", &canvas);
    rect(button, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {260, 90});
    auto& face = button.addComponent<Image>();
    face.sprite = library.find<Sprite>("button");
    face.color = Color::rgba8(255, 110, 20);
    demo.button = &button.addComponent<Button>();
    Object& label = scene.createObject("Label", &button);
    auto& lrt = rect(label, {0, 0}, {0.5f, 0.5f}, {}, {});
    // Anchors at opposite corners with zero size and offset make the label fill the button,
    // whatever the button's size.
    lrt.anchorMax = {1, 1};
    auto& labelText = label.addComponent<Text>();
    labelText.text = "Başla";
    labelText.fontSize = 40;
    labelText.color = Color::white();

    Object& music = scene.createObject("Music");
    auto& source = music.addComponent<AudioSource>();
    // The name must equal clipsynth::kMusic, under which the default clip is registered.
    source.clip = library.find<AudioClip>("music");
    source.loop = true;
    source.volume = 0.6f;
    // Started last, once clip, loop and volume are set.
    source.play();
    return demo;
}

}  // namespace sw
