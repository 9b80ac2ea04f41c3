// Points of the frame at which engine systems (physics, UI, audio, rendering, scene loading) act.
#pragma once

namespace sw {

class World;

enum class FramePhase {
    Input,        // after this frame's input state is set: UI pointer events
    FixedStep,    // after each round of FixedUpdate: one physics step, then its contact callbacks
    AfterLate,    // after LateUpdate: audio and other state mirrored to backends
    Render,       // drawing (skipped headless)
    EndOfFrame,   // after end-of-frame sequences, before destroys and scene swaps
};

// A per-scene engine system such as the physics world; lives and dies with its scene.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
    // Called at each frame phase while the scene is loaded.
    virtual void onFramePhase(FramePhase /*phase*/, World& /*world*/) {}
};

// A world-wide engine system such as the renderer or the scene manager; owned by the program.
class WorldService {
public:
    virtual ~WorldService() = default;
    // Called at each frame phase while the service is registered.
    virtual void onFramePhase(FramePhase /*phase*/, World& /*world*/) {}
};

}  // namespace sw
