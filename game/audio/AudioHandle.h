#pragma once
// A fighter's own sound player: one audio source per sound of the fighter's sound list, on a carrier child
// "SoundMN". Honours the sound switch at the moment it is asked to play.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"

namespace engine {
class AudioSource;
}

namespace vaeloria {

class AudioHandle : public engine::Component {
public:
    struct Sound {
        SoundData data;
        engine::Ref<engine::AudioSource> source; // empty when the clip could not be loaded
    };
    std::vector<Sound> sounds;
    engine::Ref<engine::Transform> SoundMN;
    bool soundOn = true; // the player's sound switch; read at each PlaySound

    std::string TypeName() const override { return "AudioHandle"; }

    // Builds the sources of a sound list (fighter creation).
    void InitAudio(const std::vector<SoundData>& soundData);
    // Replaces them with a new form's list (transformation).
    void ReloadAudio(const std::vector<SoundData>& soundData) { InitAudio(soundData); }
    // Unknown indices and sounds without a clip do nothing.
    void PlaySound(SoundIndex index);
    void StopSound(SoundIndex index);
    void PauseSound(SoundIndex index);
    void ResumeSound(SoundIndex index);

    // The last sound asked for, played or not (read by tests and the debug overlay).
    SoundIndex lastRequested = SoundIndex::None;

private:
    engine::AudioSource* Find(SoundIndex index);
};

} // namespace vaeloria
