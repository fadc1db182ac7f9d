#pragma once
// Plays clips from a game object. The source stops (main clip and one-shots) when its object is disabled
// or destroyed; with playOnAwake it starts its clip each time it is enabled.
// Volume and mute changes reach the device at the end of the frame; pitch is read when Play starts.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

template <class T> class FieldBuilder;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1, times the master volume
    float pitch = 1.0f;  // playback rate; rounded to AudioClip::PITCH_STEP, read at Play
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    // The fields templates may set, and "clip" (an audio asset path); registered by
    // RegisterAudioComponents().
    static void DeclareFields(FieldBuilder<AudioSource>& fields);

    // Starts `clip` from the beginning (restarting it if it plays). Logs once and does nothing when the
    // source is not active and enabled.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause carries on from there.
    void Pause();
    void UnPause();
    // True while the clip plays (false while paused, after Stop and once a non-looping clip ended).
    bool isPlaying() const;
    bool isPaused() const { return _paused && IsVoiceLive(); }
    // Seconds into the clip; 0 when it is not playing or paused.
    float time() const;
    // Plays `oneShot` once over whatever plays, at volume * volumeScale. Does not change isPlaying.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsVoiceLive() const;
    bool CanPlay(const char* what);
    int _voice = 0;
    bool _paused = false;
    bool _warnedInactive = false;
};

} // namespace engine
