#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Every channel mixes at the master bus's headroom; the limiter brings the sum back up.
int MixVolume(float volume01) {
    return int(std::lround(std::clamp(volume01, 0.0f, 1.0f) * MasterLimiter::HEADROOM * MIX_MAX_VOLUME));
}

void PostMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MasterLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream), bytes / 2,
                                                  AudioClip::CHANNELS);
}
} // namespace

SdlMixerBackend::SdlMixerBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("[Audio] no audio device: ") + SDL_GetError());
            return;
        }
        _initedAudio = true;
    }
    // No format changes allowed: SDL converts for the hardware, so every clip is already in the mixer format.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024, nullptr, 0) !=
        0) {
        Log::Error(std::string("[Audio] could not open the mixer: ") + Mix_GetError());
        return;
    }
    _open = true;
    int have = Mix_AllocateChannels(CHANNELS);
    _handleOnChannel.assign(size_t(std::max(have, 0)), 0);
    _loopOnChannel.assign(_handleOnChannel.size(), false);
    _limiter = std::make_unique<MasterLimiter>(AudioClip::SAMPLE_RATE);
    Mix_SetPostMix(PostMix, _limiter.get());
}

SdlMixerBackend::~SdlMixerBackend() {
    if (_open) {
        Mix_SetPostMix(nullptr, nullptr);
        // Said once at the end: a sum that clipped inside the mixer is distorted even though the limiter
        // kept it off full scale, so the sounds' gains want another look.
        if (int64_t clipped = _limiter ? _limiter->clippedInMix() : 0; clipped > 0)
            Log::Warning("[Audio] " + std::to_string(clipped) +
                         " samples clipped inside the mixer before the limiter");
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (_initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::ChannelOf(int handle) const {
    if (handle <= 0) return -1;
    for (size_t i = 0; i < _handleOnChannel.size(); ++i)
        if (_handleOnChannel[i] == handle) return int(i);
    return -1;
}

int SdlMixerBackend::PlayStream(const AudioBuffer& buffer, bool loop, float volume01) {
    if (!buffer.music) {
        buffer.music = Mix_LoadMUS(buffer.streamFile.c_str());
        if (!buffer.music) {
            Log::Error("[Audio] cannot stream '" + buffer.streamFile + "': " + Mix_GetError());
            return 0;
        }
    }
    Mix_VolumeMusic(MixVolume(volume01));
    if (Mix_PlayMusic(buffer.music, loop ? -1 : 1) != 0) return 0;
    _musicHandle = _nextHandle++;
    return _musicHandle;
}

int SdlMixerBackend::Play(const AudioBuffer& buffer, bool loop, float volume01) {
    if (_open && !buffer.streamFile.empty()) return PlayStream(buffer, loop, volume01);
    if (!_open || buffer.frames <= 0 || buffer.samples.empty())
        return 0; // a length-only clip has nothing to play
    if (!buffer.chunk) {
        buffer.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(buffer.samples.data())),
                              Uint32(buffer.samples.size() * sizeof(int16_t)));
        if (!buffer.chunk) return 0;
    }
    // Set the volume before the sound starts so its first samples are not at the old channel volume.
    int channel = -1;
    for (size_t i = 0; i < _handleOnChannel.size(); ++i)
        if (!Mix_Playing(int(i))) {
            channel = int(i);
            break;
        }
    if (channel < 0) {
        // All busy: the one-shot that has played longest (the lowest handle) gives up its channel.
        int oldest = 0;
        for (size_t i = 0; i < _handleOnChannel.size(); ++i)
            if (!_loopOnChannel[i] && _handleOnChannel[i] > 0 &&
                (oldest == 0 || _handleOnChannel[i] < oldest)) {
                oldest = _handleOnChannel[i];
                channel = int(i);
            }
        if (channel < 0) return 0; // every channel holds a loop: nothing can be cut
        Mix_HaltChannel(channel);
        _handleOnChannel[size_t(channel)] = 0;
    }
    Mix_Volume(channel, MixVolume(volume01));
    if (Mix_PlayChannel(channel, buffer.chunk, loop ? -1 : 0) < 0) return 0;
    int handle = _nextHandle++;
    _handleOnChannel[size_t(channel)] = handle;
    _loopOnChannel[size_t(channel)] = loop;
    return handle;
}

void SdlMixerBackend::Stop(int handle) {
    if (handle > 0 && handle == _musicHandle) {
        Mix_HaltMusic();
        _musicHandle = 0;
        return;
    }
    int ch = ChannelOf(handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _handleOnChannel[size_t(ch)] = 0;
}

void SdlMixerBackend::SetPaused(int handle, bool paused) {
    if (handle > 0 && handle == _musicHandle) {
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
        return;
    }
    int ch = ChannelOf(handle);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(int handle, float volume01) {
    if (handle > 0 && handle == _musicHandle) Mix_VolumeMusic(MixVolume(volume01));
    if (int ch = ChannelOf(handle); ch >= 0) Mix_Volume(ch, MixVolume(volume01));
}

void SdlMixerBackend::Advance(int64_t) {
    // The device keeps its own clock; we only learn which channels went quiet. A paused channel counts as
    // playing for Mix_Playing.
    for (size_t i = 0; i < _handleOnChannel.size(); ++i)
        if (_handleOnChannel[i] && !Mix_Playing(int(i))) _handleOnChannel[i] = 0;
    if (_musicHandle && !Mix_PlayingMusic()) _musicHandle = 0; // a paused stream still counts as playing
}

bool SdlMixerBackend::IsPlaying(int handle) const {
    return (handle > 0 && handle == _musicHandle) || ChannelOf(handle) >= 0;
}

void SdlMixerBackend::StopAll() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    _musicHandle = 0;
    std::fill(_handleOnChannel.begin(), _handleOnChannel.end(), 0);
}

} // namespace engine
