#pragma once
// Makes the audio components that templates carry nameable (AudioHandle). Call once at boot, after
// engine::RegisterEngineComponents(), before the first template loads; calling again is harmless.
namespace vaeloria {
void RegisterAudioComponents();
}
