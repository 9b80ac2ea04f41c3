// AudioSystem: advances every audio source's playback once per frame and keeps one-shots played at a
// world position. A backend (OpenAL, or none headless) observes it through AudioBackend.
#pragma once

#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"

namespace sw {

class AudioClip;
class AudioSource;
class Scene;
class World;

struct PositionalOneShot {
    AudioClip* clip = nullptr;
    Vec3 position;
    float volume = 1.0f;
    float played = 0.0f;  // seconds
    unsigned serial = 0;  // grows with each one-shot, so a backend starts each once
};

// What plays the sound: the OpenAL backend, or nothing. Called after the playback state was advanced.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Mirrors the sources and one-shots of this frame to the device.
    virtual void sync(World& world, const std::vector<PositionalOneShot>& oneShots) = 0;
};

// The enabled audio sources of one scene; advances their playback after LateUpdate.
class AudioScene : public SceneExtension {
public:
    explicit AudioScene(Scene& /*scene*/) {}
    void add(AudioSource& source);
    void remove(AudioSource& source);
    [[nodiscard]] const std::vector<AudioSource*>& sources() const { return sources_; }
    void onFramePhase(FramePhase phase, World& world) override;

private:
    std::vector<AudioSource*> sources_;
};

class AudioSystem : public WorldService {
public:
    // Plays clip once at a world position (volume 0..1), independent of any source.
    void playClipAtPoint(AudioClip* clip, Vec3 position, float volume = 1.0f);
    [[nodiscard]] const std::vector<PositionalOneShot>& positionalOneShots() const { return oneShots_; }
    // Uses backend to make the sound heard; nullptr keeps playback silent (headless).
    void setBackend(AudioBackend* backend) { backend_ = backend; }

    void onFramePhase(FramePhase phase, World& world) override;

private:
    std::vector<PositionalOneShot> oneShots_;
    AudioBackend* backend_ = nullptr;
    unsigned serial_ = 0;
};

}  // namespace sw
