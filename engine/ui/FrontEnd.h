// FrontEnd: the world services every run has, headless or windowed: the default resources, the
// graphics settings (sky and quality preset), the UI system and the audio system. Play and the
// scenario runner each make one, so UI pointer events and audio playback behave alike in both;
// a window adds its renderer and audio device on top.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/UiSystem.h"

namespace sw {

class World;

struct FrontEnd {
    // Fills the resources with the defaults, picks the day sky, and registers every service on world.
    explicit FrontEnd(World& world);
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    ResourceLibrary resources;
    GraphicsSettings graphics;
    UiSystem ui;
    AudioSystem audio;
};

}  // namespace sw
