/*
 * Tracks playback in seconds and computes gains; making the sound is left to the backend. An
 * enabled source joins its scene's AudioScene, which advances it after the late update, while
 * AudioSystem ages the one-shots played at a point and then hands the state to the backend. Gains
 * are computed on request from the source, its channel and the master volume, so volume changes
 * need no update of playing sounds.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineLoad.h"
#include "engine/audio/MotionSound.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"

namespace sw {

void AudioSource::OnEnable() {
    scene().extension<AudioScene>().add(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() {
    if (AudioScene* list = scene().findExtension<AudioScene>()) list->remove(*this);
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::play() {
    // Without a clip the source stays stopped, yet the play count still grows.
    playing_ = clip != nullptr;
    playhead_ = 0.0f;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    playhead_ = 0.0f;
}

void AudioSource::playOneShot(AudioClip* shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return;
    oneShots_.push_back({shot, volumeScale, 0.0f, ++oneShotSerial_});
}

void AudioSource::advance(float dt) {
    // A negative pitch counts as 0, which holds the clip and the one-shots where they are.
    const float rate = std::max(pitch, 0.0f);
    if (playing_ && clip) {
        playhead_ += dt * rate;
        const float length = clip->length();
        if (playhead_ >= length) {
            // The overshoot is kept so loops stay in time: 2.1 s into a 2 s clip becomes 0.1 s. An
            // empty clip stops even when looping, since fmod by zero gives NaN.
            if (loop && length > 0.0f) playhead_ = std::fmod(playhead_, length);
            else stop();
        }
    }
    for (OneShot& s : oneShots_) s.position += dt * rate;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->length(); });
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("channel", &AudioSource::channel)
        .privateField("playing", &AudioSource::playing_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSystem::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
    // The enum value is the index, so a new channel needs a larger channels_ array.
    channels_[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::channelVolume(AudioChannel channel) const { return channels_[static_cast<std::size_t>(channel)]; }

float AudioSystem::gainOf(const AudioSource& source) const {
    if (source.mute || !source.isPlaying() || !source.clip) return 0.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * channelVolume(source.channel) * master_;
}

float AudioSystem::gainOf(const AudioSource& source, const OneShot& shot) const {
    if (source.mute) return 0.0f;
    // The product is clamped, not each factor: volume 0.5 at scale 2 gives 1 before channel and
    // master.
    return std::clamp(source.volume * shot.volume, 0.0f, 1.0f) * channelVolume(source.channel) * master_;
}

float AudioSystem::gainOf(const PositionalOneShot& shot) const {
    return std::clamp(shot.volume, 0.0f, 1.0f) * channelVolume(AudioChannel::Effects) * master_;
}

void AudioSystem::playClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    if (clip) oneShots_.push_back({clip, position, volume, 0.0f, ++serial_});
}

void AudioScene::add(AudioSource& source) {
    // A source listed twice would advance twice a frame and play at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioScene::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioScene::onFramePhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterLate) return;
    const float dt = world.time().unscaledDeltaTime();
    // advance() must not enable or disable sources, as that would change the list during this
    // loop.
    for (AudioSource* source : sources_) source->advance(dt);
}

void AudioSystem::onFramePhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterLate) return;
    const float dt = world.time().unscaledDeltaTime();
    for (PositionalOneShot& s : oneShots_) s.played += dt;
    if (backend_) backend_->sync(world, *this);
    // Finished shots go only after the sync, so the backend sees even a 0.04 s clip played in a
    // 0.05 s frame.
    std::erase_if(oneShots_, [](const PositionalOneShot& s) { return s.played >= s.clip->length(); });
}

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>();
    types.add<MotionSound>();
    types.add<EngineLoad>();
}

}  // namespace sw
