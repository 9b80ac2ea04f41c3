// OpenAlAudio: makes the audio sources heard through OpenAL Soft. Each frame it mirrors the
// playback state the audio layer advanced (clip, volume, pitch, loop, 2D or 3D, restarts, stops),
// starts each new one-shot once, and puts the listener at the camera drawn on top. It only
// observes the game; playback state itself lives in AudioSource, so headless runs behave the same.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioSystem.h"

namespace sw {

class AudioSource;
class Log;

class OpenAlAudio : public AudioBackend {
public:
    // Opens the default sound device; with none (as on CI) says so once in the log and returns nullptr.
    static std::unique_ptr<OpenAlAudio> open(Log& log);
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;
    ~OpenAlAudio() override;

    // Mirrors this frame's sources, one-shots and listener to the device, at the mix's gains.
    void sync(World& world, const AudioSystem& audio) override;

    // The AL source mirroring an audio source (0 if none), and how many there are; for diagnostics and tests.
    [[nodiscard]] ALuint sourceOf(const AudioSource& source) const;
    [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }
    // One-shot voices playing now.
    [[nodiscard]] int oneShotsPlaying() const;

    // Sources are capped at this many simultaneous one-shots; more are dropped.
    static constexpr int kOneShotVoices = 24;

private:
    struct Voice {
        ALuint source = 0;
        std::weak_ptr<char> life;
        const AudioClip* clip = nullptr;
        unsigned playCount = 0;
        unsigned lastShot = 0;
        bool playing = false;
        bool fadingOut = false;  // silenced last frame, stopped this one (a sudden stop clicks)
        bool seen = false;
    };

    OpenAlAudio(ALCdevice* device, ALCcontext* context, Log& log);
    ALuint buffer(const AudioClip* clip);
    ALuint freeShotSource();
    void place(ALuint source, const AudioSource& from);
    void updateListener(World& world);
    void syncSource(const AudioSource& source, Voice& voice, const AudioSystem& audio);

    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    std::map<const AudioSource*, Voice> voices_;
    std::map<const AudioClip*, ALuint> buffers_;
    std::vector<ALuint> shotPool_;
    unsigned lastPositional_ = 0;
};

}  // namespace sw
