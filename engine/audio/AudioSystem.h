// AudioSystem: advances every audio source's playback once per frame and keeps one-shots played at a
// world position. A backend (OpenAL, or none headless) observes it through AudioBackend.
#pragma once

#include <array>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"

namespace sw {

class AudioClip;
class AudioSource;
struct OneShot;
enum class AudioChannel;
class Scene;
class World;

struct PositionalOneShot {
    AudioClip* clip = nullptr;
    Vec3 position;
    float volume = 1.0f;
    float played = 0.0f;  // seconds
    unsigned serial = 0;  // grows with each one-shot, so a backend starts each once
};

class AudioSystem;

// What plays the sound: the OpenAL backend, or nothing. Called after the playback state was advanced.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Mirrors the sources and one-shots of this frame to the device, at the gains the system gives.
    virtual void sync(World& world, const AudioSystem& audio) = 0;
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

    // The mix: an overall volume (the program's setting) and one per channel (the player's
    // sliders), each 0..1 and clamped to it. Changes are heard from the next frame on.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return master_; }
    void setChannelVolume(AudioChannel channel, float volume);
    [[nodiscard]] float channelVolume(AudioChannel channel) const;
    // The gain a device gives a source's clip now: 0 while muted or stopped, else its volume
    // times its channel's times the master volume, within 0..1.
    [[nodiscard]] float gainOf(const AudioSource& source) const;
    // The gain of a one-shot played over source (heard while the source is stopped, too).
    [[nodiscard]] float gainOf(const AudioSource& source, const OneShot& shot) const;
    // The gain of a one-shot played at a point (an effect).
    [[nodiscard]] float gainOf(const PositionalOneShot& shot) const;

    void onFramePhase(FramePhase phase, World& world) override;

private:
    std::vector<PositionalOneShot> oneShots_;
    AudioBackend* backend_ = nullptr;
    unsigned serial_ = 0;
    float master_ = 1.0f;
    std::array<float, 3> channels_{1.0f, 1.0f, 1.0f};
};

}  // namespace sw
