#include "game/audio/AudioHandle.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace vaeloria {

void AudioHandle::InitAudio(const std::vector<SoundData>& soundData) {
    if (SoundMN) engine::Object::Destroy(&SoundMN->gameObject());
    engine::GameObject* carrier = engine::GameObject::Create("SoundMN", &transform());
    SoundMN = &carrier->transform();
    sounds.clear();
    sounds.reserve(soundData.size());
    for (const SoundData& d : soundData) {
        Sound s{d, {}};
        if (!d.clip.empty())
            if (auto clip = engine::AudioClip::Load(d.clip)) {
                auto* src = carrier->AddComponent<engine::AudioSource>();
                src->playOnAwake = false;
                src->clip = clip;
                src->volume = d.volume;
                src->pitch = d.pitch;
                src->loop = d.isLoop;
                s.source = src;
            }
        sounds.push_back(std::move(s));
    }
}

engine::AudioSource* AudioHandle::Find(SoundIndex index) {
    for (Sound& s : sounds)
        if (s.data.soundIndex == index) return s.source.Get();
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
    lastRequested = index;
    if (!soundOn) return;
    if (engine::AudioSource* s = Find(index)) s->Play();
}
void AudioHandle::StopSound(SoundIndex index) {
    if (engine::AudioSource* s = Find(index)) s->Stop();
}
void AudioHandle::PauseSound(SoundIndex index) {
    if (engine::AudioSource* s = Find(index)) s->Pause();
}
void AudioHandle::ResumeSound(SoundIndex index) {
    if (engine::AudioSource* s = Find(index)) s->UnPause();
}

} // namespace vaeloria
