#pragma once
// A fighter's own combat sounds. The sources live on a separate carrier object in the battle scene, named
// "<fighter>_sound_manager" (not a child of the fighter, so mirroring or hiding the fighter never touches
// them), one child "sound_<i>" per record.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/audio/Sound.h"
#include "game/data/CharacterInfo.h"

namespace vaeloria {

class AudioHandle : public engine::Component {
public:
    static constexpr float RETIRE_SECONDS = 3.0f;      // an old carrier outlives a transformation by this
    static constexpr float SMOOTH_STOP_SECONDS = 0.4f; // StopSoundSmooth's fade

    std::vector<Sound> sounds;
    engine::Ref<engine::GameObject> SoundMN;  // the carrier in use
    engine::Ref<engine::GameObject> SoundObj; // the previous carrier while it is being retired

    // Builds the carrier and one Sound per record, in order. Called once when the fighter is built.
    void InitAudio(const std::vector<SoundData>& list);
    // The fighter transformed: the current carrier (and whatever still plays on it) is destroyed in
    // RETIRE_SECONDS, and a new carrier is built from `list` as InitAudio does.
    void ReloadAudio(const std::vector<SoundData>& list);

    // With "SoundOn" on: the first sound of `index` plays from the start at its record's volume and pitch,
    // cancelling a smooth stop in progress. An index without a record plays nothing.
    void PlaySound(SoundIndex index);
    // The first sound of `index` stops now, whatever the switch.
    void StopSound(SoundIndex index);
    // The first sound of `index` fades to silence over SMOOTH_STOP_SECONDS, then stops.
    void StopSoundSmooth(SoundIndex index);
    // With "SoundOn" on: pauses / resumes every sound of this handle (the index does not select; the battle's
    // pause calls these).
    void PauseSound(SoundIndex index = SoundIndex::None);
    void ResumeSound(SoundIndex index = SoundIndex::None);

private:
    Sound* Find(SoundIndex index);
};

} // namespace vaeloria
