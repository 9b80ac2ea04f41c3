// DemoScene: a small scene built in code that shows every front-end feature at once (a lit box,
// a glowing lamp, a ground plane, a cable line, a sun with shadows, a UI title and button, quiet
// music). The program shows it when no scene file is loaded; the windowed smoke test renders it.
#pragma once

namespace sw {

class Scene;
class ResourceLibrary;
class Object;
class Button;

struct DemoScene {
    Object* box = nullptr;
    Object* title = nullptr;   // UI text with Turkish letters
    Button* button = nullptr;  // the UI button; its object is the button's rectangle
};

// Fills scene with the demo objects, using the default resources of library.
DemoScene buildDemoScene(Scene& scene, const ResourceLibrary& library);

}  // namespace sw
