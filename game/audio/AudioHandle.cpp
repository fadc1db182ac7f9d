/*
 * Plays a fighter's sounds through one audio source per record, each on its own child of a shared
 * carrier object. InitAudio fills the list, ReloadAudio swaps it, and the play and stop calls look
 * an entry up by index, doing nothing when it or its source is missing. Starting, stopping or
 * fading a source first kills the tween already running on it.
 */
#include "game/audio/AudioHandle.h"

#include "engine/tween/Tween.h"
#include "game/audio/AudioSwitches.h"

namespace vaeloria {

void AudioHandle::InitAudio(const std::vector<SoundData>& list) {
    auto* carrier = engine::GameObject::Create(gameObject().name + "_sound_manager");
    SoundMN = carrier;
    sounds.clear();
    sounds.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Sound& s = sounds.emplace_back();
        s.soundData = list[i];
        auto* child = engine::GameObject::Create("sound_" + std::to_string(i), &carrier->transform());
        s.SetSource(child->AddComponent<engine::AudioSource>());
    }
}

void AudioHandle::ReloadAudio(const std::vector<SoundData>& list) {
    // Saved first, because InitAudio overwrites SoundMN with the new carrier.
    SoundObj = SoundMN.Get();
    // A delayed destroy rather than an invoke on this component: it still happens if the fighter is hidden
    // or gone by then, and each retirement takes its own carrier.
    if (auto* old = SoundObj.Get()) engine::Object::Destroy(old, RETIRE_SECONDS);
    InitAudio(list);
}

Sound* AudioHandle::Find(SoundIndex index) {
    for (auto& s : sounds)
        if (s.soundData.soundIndex == index) return &s;
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
    if (!AudioSwitches::soundOn()) return;
    Sound* s = Find(index);
    auto* src = s ? s->source.Get() : nullptr;
    if (!src || !src->clip) return;
    engine::Tween::KillTweensOf(src); // a smooth stop would otherwise silence the sound we start now
    // Set on each play, since a fade leaves the volume lowered, down to 0 if it finished.
    src->volume = s->soundData.volume;
    src->pitch = s->soundData.pitch;
    src->Play();
}

void AudioHandle::StopSound(SoundIndex index) {
    Sound* s = Find(index);
    if (auto* src = s ? s->source.Get() : nullptr) {
        engine::Tween::KillTweensOf(src);
        src->Stop();
    }
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
    Sound* s = Find(index);
    auto* src = s ? s->source.Get() : nullptr;
    if (!src || !src->isPlaying()) return;
    engine::Tween::KillTweensOf(src);
    // The fade outlasts this call, so its callbacks hold a Ref instead of the raw pointer.
    engine::Ref<engine::AudioSource> ref = src;
    engine::Tween::Float(
        src, [ref] { return ref->volume; }, [ref](float v) { ref->volume = v; }, 0.0f, SMOOTH_STOP_SECONDS)
        .OnComplete([ref] {
            if (auto* a = ref.Get()) a->Stop();
        });
}

void AudioHandle::PauseSound(SoundIndex) {
    if (!AudioSwitches::soundOn()) return;
    // Sources on a retiring carrier have left this list, so pausing and resuming pass them by.
    for (auto& s : sounds)
        if (auto* src = s.source.Get()) src->Pause();
}

void AudioHandle::ResumeSound(SoundIndex) {
    if (!AudioSwitches::soundOn()) return;
    for (auto& s : sounds)
        if (auto* src = s.source.Get()) src->UnPause();
}

} // namespace vaeloria
