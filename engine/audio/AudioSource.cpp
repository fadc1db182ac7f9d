/*
 * Connects a game object's sound settings to voices in the AudioSystem. The source remembers only
 * the id of its main clip's voice; one-shots are reached through the source's instance id, which
 * is why Stop and Pause act on both. Volume and mute are not pushed from here, as the system reads
 * them back from the source each frame.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/FieldSet.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::DeclareFields(FieldBuilder<AudioSource>& fields) {
    fields.Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Deserialize([](AudioSource& s, const nlohmann::json& j, DecodeContext& ctx) {
            auto it = j.find("clip");
            // A missing clip is no error and leaves the field as it was; a wrong type or a failed
            // load fails the decode.
            if (it == j.end()) return true;
            if (!it->is_string()) return ctx.Expected("an audio asset path", *it);
            s.clip = AudioClip::Load(it->get<std::string>());
            if (!s.clip) return ctx.Fail("no audio clip '" + it->get<std::string>() + "'");
            return true;
        });
}

namespace {
AudioSystem& Audio() {
    return Engine::Current().Service<AudioSystem>();
}
} // namespace

// Play and PlayOneShot share the one warning flag, so whichever is called first on an inactive
// source logs and later calls fail quietly.
bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!_warnedInactive)
        Log::Warning(std::string("[Audio] ") + what + " on the inactive source of '" + gameObject().name +
                     "'");
    _warnedInactive = true;
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem& audio = Audio();
    // The old voice stops before the clip check, so Play with a null clip still ends what was
    // playing.
    audio.StopVoice(_voice);
    _voice = 0;
    _paused = false;
    if (!clip) {
        Log::Warning("[Audio] Play with no clip on '" + gameObject().name + "'");
        return;
    }
    // Yields 0 when the backend can't play it, and the source then reads as not playing.
    _voice = audio.StartVoice(*this, clip, loop, 1.0f);
}

void AudioSource::Stop() {
    // TryService: disabling a source that never played must not start the audio device.
    if (auto* audio = Engine::HasCurrent() ? Engine::Current().TryService<AudioSystem>() : nullptr)
        audio->StopVoicesOf(GetInstanceId());
    _voice = 0;
    _paused = false;
}

void AudioSource::Pause() {
    _paused = true;
    if (auto* audio = Engine::Current().TryService<AudioSystem>())
        audio->SetPausedVoicesOf(GetInstanceId(), true);
}

void AudioSource::UnPause() {
    _paused = false;
    if (auto* audio = Engine::Current().TryService<AudioSystem>())
        audio->SetPausedVoicesOf(GetInstanceId(), false);
}

// The id may outlast its voice: a clip that ended is dropped by the system, after which the lookup
// fails and this turns false.
bool AudioSource::IsVoiceLive() const {
    if (_voice == 0) return false;
    auto* audio = Engine::Current().TryService<AudioSystem>();
    return audio && audio->IsVoicePlaying(_voice);
}

bool AudioSource::isPlaying() const {
    return !_paused && IsVoiceLive();
}

float AudioSource::time() const {
    if (!IsVoiceLive()) return 0.0f;
    return Engine::Current().TryService<AudioSystem>()->VoiceTime(_voice); // live voice: the service exists
}

// The voice id is not kept, so a one-shot can't be stopped alone, only with the whole source.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warning("[Audio] PlayOneShot with no clip on '" + gameObject().name + "'");
        return;
    }
    Audio().StartVoice(*this, std::move(oneShot), false, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
