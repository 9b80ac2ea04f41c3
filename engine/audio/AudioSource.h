// AudioSource: plays a clip (looping or once) at its object's position, with volume and pitch, and
// one-shots of other clips over it. Playback is tracked here frame by frame, so isPlaying() is the
// same headless and with a device; the audio backend mirrors this state to the sound card.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class AudioClip;

// Which of the player's volume controls a source follows: effects (engines, machines, clicks,
// alarms), music, or the ambience of a site.
enum class AudioChannel { Effects, Music, Ambient };
template <>
struct EnumNames<AudioChannel> {
    static constexpr std::array names{"Effects", "Music", "Ambient"};
};
inline constexpr std::size_t kAudioChannelCount = 3;

struct OneShot {
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float position = 0.0f;  // seconds played
    unsigned serial = 0;    // grows with each one-shot a source plays, so a backend starts each once
};

class AudioSource : public Component {
    SW_COMPONENT(AudioSource)
public:
    static void reflect(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Starts the clip from its beginning (restarts it if it was playing).
    void play();
    // Stops the clip; one-shots already playing go on.
    void stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Plays clip once over whatever plays, at volumeScale times the source's volume.
    void playOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Seconds into the current clip.
    [[nodiscard]] float playbackTime() const { return playhead_; }
    [[nodiscard]] const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Grows every time play() restarts the clip, so a backend can tell a restart from a continuation.
    [[nodiscard]] unsigned playCount() const { return playCount_; }

    // Advances playback by dt seconds of real time (times the pitch); called once per frame by the audio system.
    void advance(float dt);

    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    // 0 sounds the same everywhere (2D), 1 fades and pans with distance from the listener (3D).
    float spatialBlend = 0.0f;
    AudioChannel channel = AudioChannel::Effects;

private:
    std::vector<OneShot> oneShots_;
    float playhead_ = 0.0f;
    unsigned playCount_ = 0;
    unsigned oneShotSerial_ = 0;
    bool playing_ = false;
};

}  // namespace sw
