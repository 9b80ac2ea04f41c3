/*
 * Keeps one OpenAL source for each AudioSource in voices_, plus a fixed pool of further sources
 * for one-shots. A call to sync moves the listener, walks the audio sources of the scenes to
 * create and update their voices, deletes voices whose audio source was not met on that walk, and
 * last starts the positional one-shots. Clips become 16-bit buffers on first use and are then
 * shared by voices and shots. Play counts and serials remembered from the previous sync tell what
 * is new.
 */
#include "engine/backends/OpenAlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace sw {

namespace {

// 3D sources are at full loudness within this distance and fade beyond it (metres).
constexpr float kReferenceDistance = 4.0f;
// With the inverse distance model the gain is 4 / distance: 0.5 at 8 m, 0.25 at 16 m. Past 250 m
// it stays at 0.016 instead of falling further.
constexpr float kMaxDistance = 250.0f;
// OpenAL needs a positive pitch; a source at pitch 0 is paused instead.
constexpr float kMinPitch = 0.01f;

// Our axes are left-handed (z forward); OpenAL's are right-handed (z toward the listener).
void alVector(ALuint source, ALenum param, Vec3 v) { alSource3f(source, param, v.x, v.y, -v.z); }

}  // namespace

// Each failing step releases what was opened before it, so the constructor can rely on a current
// context.
std::unique_ptr<OpenAlAudio> OpenAlAudio::open(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log.warning("audio: no sound device could be opened; the game plays silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log.warning("audio: the sound device cannot be used; the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context, log));
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context, Log& log) : device_(device), context_(context), log_(log) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The one-shot sources are made once here; freeShotSource hands them out again and creates
    // none.
    shotPool_.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, shotPool_.data());
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources
// go before the buffers. The context must outlive both, and the device is closed last.
OpenAlAudio::~OpenAlAudio() {
    for (auto& [src, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (ALuint s : shotPool_) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(shotPool_.size()), shotPool_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenAlAudio::sourceOf(const AudioSource& source) const {
    auto it = voices_.find(&source);
    return it == voices_.end() ? 0 : it->second.source;
}

int OpenAlAudio::oneShotsPlaying() const {
    int n = 0;
    for (ALuint s : shotPool_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING ? 1 : 0;
    }
    return n;
}

// Converts a clip once and keeps the buffer until destruction. Samples are clamped to -1..1 before
// scaling, so loud ones do not wrap: 0.5 becomes 16384 and 1.7 becomes 32767. The buffer is mono
// because OpenAL positions only mono sounds in space.
ALuint OpenAlAudio::buffer(const AudioClip* clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    std::vector<std::int16_t> pcm(clip->samples().size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip->samples()[i], -1.0f, 1.0f) * 32767.0f));
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    buffers_[clip] = b;
    return b;
}

// Returns the first pool source that is not playing, or 0 when the whole pool is busy; callers
// then drop the shot.
ALuint OpenAlAudio::freeShotSource() {
    for (ALuint s : shotPool_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return s;
    }
    log_.warnOnce("audio-voices", "audio: too many one-shots at once; some are not heard");
    return 0;
}

void OpenAlAudio::place(ALuint source, const AudioSource& from) {
    // A source counts as 3D when its spatial blend is at least half way.
    const bool spatial = from.spatialBlend >= 0.5f;
    // A 2D sound is placed at offset zero from the listener, so it neither pans nor fades with
    // distance. Flag and position are set together, since a source may change its blend while
    // playing.
    alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alVector(source, AL_POSITION, spatial ? from.transform().position() : Vec3{});
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
}

void OpenAlAudio::updateListener(World& world) {
    const Camera* listener = nullptr;
    world.forEachActive<Camera>([&listener](const Camera& cam) {
        // With >= the camera visited last wins among equal depths.
        if (cam.isActiveAndEnabled() && (!listener || cam.depth >= listener->depth)) listener = &cam;
    });
    // Without an enabled camera the listener stays where it was.
    if (!listener) return;
    const Transform& t = listener->transform();
    const Vec3 p = t.position(), f = t.forward(), u = t.up();
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    // OpenAL expects the forward vector first, then up.
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudio::syncSource(const AudioSource& src, Voice& voice, const AudioSystem& audio) {
    const bool playing = src.isPlaying() && src.clip;
    place(voice.source, src);
    alSourcef(voice.source, AL_GAIN, audio.gainOf(src));
    alSourcef(voice.source, AL_PITCH, std::max(src.pitch, kMinPitch));
    alSourcei(voice.source, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);

    // Starts afresh when playback begins, when the play count moved on while still playing (a
    // restart), or when the clip was swapped.
    if (playing && (!voice.playing || voice.playCount != src.playCount() || voice.clip != src.clip)) {
        // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first.
        // Playback then joins at the audio layer's own time, not at the clip's start.
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer(src.clip)));
        alSourcef(voice.source, AL_SEC_OFFSET, src.playbackTime());
        alSourcePlay(voice.source);
        voice.fadingOut = false;
    } else if (!playing && voice.playing) {
        // Silenced above (OpenAL Soft ramps gain changes over a few milliseconds); stopped next frame.
        voice.fadingOut = true;
    } else if (!playing && voice.fadingOut) {
        alSourceStop(voice.source);
        voice.fadingOut = false;
    }
    // Runs after the start above, so a source begun at pitch 0 is paused within the same sync and
    // resumes once its pitch is positive.
    if (playing) {
        ALint state = 0;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (src.pitch <= 0.0f && state == AL_PLAYING) alSourcePause(voice.source);
        else if (src.pitch > 0.0f && state == AL_PAUSED) alSourcePlay(voice.source);
    }
    voice.playing = playing;
    voice.playCount = src.playCount();
    voice.clip = src.clip;

    for (const OneShot& shot : src.oneShots()) {
        if (shot.serial <= voice.lastShot) continue;
        // Noted before a voice is sought, so a shot dropped for want of one is not started late.
        // With lastShot 7 and serials 6, 7, 8, only 8 gets through.
        voice.lastShot = shot.serial;
        const ALuint s = freeShotSource();
        if (!s || !shot.clip) continue;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(shot.clip)));
        place(s, src);
        alSourcef(s, AL_GAIN, audio.gainOf(src, shot));
        alSourcef(s, AL_PITCH, std::max(src.pitch, kMinPitch));
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourcef(s, AL_SEC_OFFSET, shot.position);
        alSourcePlay(s);
    }
}

void OpenAlAudio::sync(World& world, const AudioSystem& audio) {
    updateListener(world);
    for (auto& [src, voice] : voices_) voice.seen = false;
    for (const auto& scene : world.scenes()) {
        const AudioScene* list = scene->findExtension<AudioScene>();
        if (!list) continue;
        for (const AudioSource* src : list->sources()) {
            Voice& voice = voices_[src];
            if (voice.source && voice.life.expired()) {  // a new source at a freed one's address
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
                // Clears the old play count and shot serial too; otherwise the new source's first
                // sounds could pass for ones already started.
                voice = Voice{};
            }
            if (!voice.source) {
                alGenSources(1, &voice.source);
                voice.life = src->lifeWatch();
            }
            voice.seen = true;
            syncSource(*src, voice, audio);
        }
    }
    // Sweeps out voices not seen on this walk. The key may point to a destroyed AudioSource, so it
    // is not dereferenced here.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = voices_.erase(it);
    }
    for (const PositionalOneShot& shot : audio.positionalOneShots()) {
        if (shot.serial <= lastPositional_) continue;
        lastPositional_ = shot.serial;
        const ALuint s = freeShotSource();
        if (!s || !shot.clip) continue;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(shot.clip)));
        // A pool source keeps the settings of its last shot, which may have been 2D, so the
        // relative flag is set again. These shots have no AudioSource to call place with.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alVector(s, AL_POSITION, shot.position);
        alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(s, AL_MAX_DISTANCE, kMaxDistance);
        alSourcef(s, AL_GAIN, audio.gainOf(shot));
        alSourcef(s, AL_PITCH, 1.0f);
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourcePlay(s);
    }
}

}  // namespace sw
