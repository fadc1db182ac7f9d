/*
 * Loads clips and runs the voices that play them through one AudioBackend. LoadClip and LoadStream
 * fill a per-engine cache; StartVoice then picks the pitch buffer, asks the backend for a handle
 * and records a voice that shares ownership of the clip. At the end of each frame the system sends
 * changed volumes, moves its own positions on, advances the backend and drops voices that ended or
 * lost their owner. Whether samples are decoded is settled once, in the constructor, by whether a
 * real device opened.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
    _voices.reserve(64);
    if (!engine.headless()) {
        auto sdl = std::make_unique<SdlMixerBackend>();
        if (sdl->ok()) _backend = std::move(sdl);
    }
    // Must be set before the silent fallback fills _backend; afterwards the pointer would no
    // longer tell whether a device exists.
    _decodeSamples = _backend != nullptr;
    if (!_backend) _backend = std::make_unique<SilentBackend>();
    _hook = engine.AddPhaseHook(FramePhase::END_OF_FRAME, [this] { EndOfFrame(); });
}

// Order matters. The hook captures this and goes first, so no frame end can reach a dying system.
// Voices and the cache then let go of their clips before the backend goes, and the decoder's own
// mixer and SDL audio close last, only if this system opened them.
AudioSystem::~AudioSystem() {
    _engine.RemovePhaseHook(_hook);
    StopAll();
    _clips.clear(); // chunks are freed while the mixer is still open
    _backend.reset();
    if (_decoderOpen) Mix_CloseAudio();
    if (_decoderInitedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Voices hold handles of the old backend, which mean nothing to the new one, so all are stopped
// before the swap.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "SetBackend needs a backend");
    StopAll();
    _backend = std::move(backend);
}

void AudioSystem::SetMasterVolume(float volume01) {
    _masterVolume = std::clamp(volume01, 0.0f, 1.0f);
}

void AudioSystem::StopAll() {
    _backend->StopAll();
    _voices.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Clips
// ---------------------------------------------------------------------------------------------------------
namespace {
// Length-only clips by full file path, for every engine of the process (they hold no device resources).
std::shared_ptr<AudioClip> SharedLengthOnly(std::string_view path) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    const std::string file = AssetStore::Resolve(path);
    if (file.empty()) return nullptr;
    // Held across the read as well, so two engines asking for the same file on different threads
    // load it once. Failures are not stored here.
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = clips.find(file); it != clips.end()) return it->second;
    auto bytes = AssetStore::ReadBytes(path); // logs the missing path itself
    if (!bytes) return nullptr;
    auto frames = AudioClip::ReadLength(*bytes);
    if (!frames) {
        Log::Error("[Audio] cannot read the length of '" + std::string(path) + "': not a WAV or OGG Vorbis");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(path), *frames);
    clips.emplace(file, clip);
    return clip;
}
} // namespace

float AudioSystem::GainOf(std::string_view path) {
    if (!_gains) {
        // Created before the file is read, so a missing or damaged table leaves an empty map and
        // is not tried again.
        _gains.emplace();
        if (AssetStore::Exists(GAIN_TABLE)) {
            auto json = AssetStore::LoadJson(GAIN_TABLE); // logs a damaged table itself
            if (json && json->is_object()) {
                auto clampGain = [](const nlohmann::json& v) {
                    // A gain can only lower a sound: 1.7 becomes 1.0, and a value that is not a
                    // number counts as 1.0.
                    return v.is_number() ? std::clamp(v.get<float>(), 0.0f, 1.0f) : 1.0f;
                };
                if (json->contains("default")) _defaultGain = clampGain((*json)["default"]);
                if (auto g = json->find("gains"); g != json->end() && g->is_object())
                    for (auto& [name, value] : g->items())
                        (*_gains)[name] = clampGain(value);
            }
        }
    }
    auto it = _gains->find(std::string(path));
    return it != _gains->end() ? it->second : _defaultGain;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (!_decodeSamples) {
        clip = SharedLengthOnly(path);
    } else if (auto bytes = AssetStore::ReadBytes(path)) { // logs the missing path itself
        std::vector<int16_t> samples;
        if (DecodeInto(path, *bytes, samples)) {
            // The gain is baked into the samples, so pitch variants made from them inherit it. At
            // 0.5 a sample of 10000 becomes 5000; since gains stay within 0 and 1, the result
            // can't overflow 16 bits.
            if (float gain = GainOf(path); gain != 1.0f)
                for (int16_t& v : samples)
                    v = int16_t(std::lround(float(v) * gain));
            clip = std::make_shared<AudioClip>(key, std::move(samples));
        }
    }
    // A null clip is cached too, so a bad path is read and logged once and then keeps returning
    // null.
    _clips.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::LoadStream(std::string_view path) {
    if (!_decodeSamples) return LoadClip(path);
    // The prefix keeps the streamed clip apart from a decoded clip of the same path in the shared
    // map.
    std::string key = "stream:" + std::string(path);
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    // The bytes serve only to read the length; playback opens the resolved file itself.
    if (auto bytes = AssetStore::ReadBytes(path)) { // logs the missing path itself
        if (auto frames = AudioClip::ReadLength(*bytes))
            clip = std::make_shared<AudioClip>(std::string(path), *frames, AssetStore::Resolve(path));
        else
            Log::Error("[Audio] cannot stream '" + std::string(path) + "': not a WAV or OGG Vorbis");
    }
    _clips.emplace(std::move(key), clip);
    return clip;
}

// Returns true with a mixer open in the clip format. Once one has been opened here, later calls
// find it through Mix_QuerySpec and return early.
bool AudioSystem::EnsureDecoder() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels)) {
        if (freq == AudioClip::SAMPLE_RATE && format == AUDIO_S16SYS && channels == AudioClip::CHANNELS)
            return true;
        Log::Error("[Audio] the mixer was opened in another format; cannot decode clips");
        return false;
    }
    // Headless: SDL_mixer decodes only into an open mixer, so open one on the dummy driver. Nothing is heard.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
        // The hint is needed only for this one init; left in place it would push later SDL audio
        // starts onto the dummy driver.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (rc != 0) {
            Log::Error(std::string("[Audio] cannot start SDL audio to decode clips: ") + SDL_GetError());
            return false;
        }
        _decoderInitedAudio = true;
    }
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024, nullptr, 0) !=
        0) {
        Log::Error(std::string("[Audio] cannot open a mixer to decode clips: ") + Mix_GetError());
        return false;
    }
    _decoderOpen = true;
    return true;
}

bool AudioSystem::DecodeInto(std::string_view path, const std::vector<uint8_t>& bytes,
                             std::vector<int16_t>& out) {
    if (!EnsureDecoder()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_mixer close rw even when decoding fails, so there is nothing to free on the
    // error path.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("[Audio] cannot decode '" + std::string(path) + "': " + Mix_GetError());
        return false;
    }
    // The chunk is in the mixer format, which is ours: 16-bit stereo.
    out.resize(chunk->alen / (sizeof(int16_t) * 2) * 2);
    std::memcpy(out.data(), chunk->abuf, out.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Voices
// ---------------------------------------------------------------------------------------------------------
const AudioSystem::Voice* AudioSystem::Find(int id) const {
    for (const Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

// The clamp covers source volume times scale, and the master volume applies after it: 0.8 * 2.0 is
// cut to 1.0, and a master of 0.5 then gives 0.5. A destroyed owner no longer resolves and yields
// 0.
float AudioSystem::EffectiveVolume(const Voice& v) const {
    auto* src = dynamic_cast<AudioSource*>(Object::Resolve(v.owner));
    if (!src || src->mute) return 0.0f;
    return std::clamp(src->volume * v.volumeScale, 0.0f, 1.0f) * _masterVolume;
}

int AudioSystem::StartVoice(const AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop,
                            float volumeScale) {
    if (!clip) return 0;
    // The buffer belongs to the clip, so the voice must hold the clip for as long as the backend
    // plays it. Moving the shared pointer into the voice does not move the buffer.
    const AudioBuffer& buffer = clip->BufferForPitch(owner.pitch);
    Voice v{_nextVoiceId++, 0,    owner.GetInstanceId(), std::move(clip), &buffer, 0, volumeScale, 0,
            loop,           false};
    v.sentVolume = EffectiveVolume(v);
    v.handle = _backend->Play(buffer, loop, v.sentVolume);
    // No voice is recorded on failure; callers get 0, which AudioSource treats as no voice.
    if (v.handle == 0) return 0;
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

// An unknown id, such as that of a voice that already ended, does nothing.
void AudioSystem::StopVoice(int id) {
    for (auto it = _voices.begin(); it != _voices.end(); ++it)
        if (it->id == id) {
            _backend->Stop(it->handle);
            _voices.erase(it);
            return;
        }
}

void AudioSystem::StopVoicesOf(ObjectId owner) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.owner != owner) return false;
        _backend->Stop(v.handle);
        return true;
    });
}

void AudioSystem::SetPausedVoicesOf(ObjectId owner, bool paused) {
    for (Voice& v : _voices)
        if (v.owner == owner && v.paused != paused) {
            v.paused = paused;
            _backend->SetPaused(v.handle, paused);
        }
}

// Being in the list counts as playing, paused or not; ended voices leave it in EndOfFrame.
bool AudioSystem::IsVoicePlaying(int id) const {
    return Find(id) != nullptr;
}

int AudioSystem::VoiceHandle(int id) const {
    const Voice* v = Find(id);
    return v ? v->handle : 0;
}

float AudioSystem::VoiceTime(int id) const {
    const Voice* v = Find(id);
    if (!v || v->buffer->frames <= 0) return 0.0f;
    // The device may lag our clock by a buffer; never report past the end.
    int64_t pos = std::min(v->position, v->buffer->frames);
    // Scales the position in the pitch buffer to clip time. At pitch 2.0 a one-second clip has
    // 24000 frames, so position 12000 reads as 0.5 seconds.
    return float(double(pos) / double(v->buffer->frames) * v->clip->length());
}

void AudioSystem::EndOfFrame() {
    for (Voice& v : _voices) {
        float vol = EffectiveVolume(v); // a destroyed owner reads as silent; it is dropped below
        if (vol != v.sentVolume) {
            v.sentVolume = vol;
            _backend->SetVolume(v.handle, vol);
        }
        // Skipped only after the volume update, so a paused voice still follows volume changes
        // while its position stands still.
        if (v.paused) continue;
        v.position += FRAMES_PER_STEP;
        // Keeps a looping position inside the buffer: 24100 of 24000 becomes 100. The length check
        // avoids a modulo by zero.
        if (v.loop && v.buffer->frames > 0) v.position %= v.buffer->frames;
    }
    // Must run before the sweep below, because this is where the backend learns which sounds
    // ended.
    _backend->Advance(FRAMES_PER_STEP);
    std::erase_if(_voices, [&](const Voice& v) {
        bool ownerGone = Object::Resolve(v.owner) == nullptr;
        // Stopped before the voice is erased, since erasing may release the last hold on the clip
        // whose buffer is playing.
        if (ownerGone) _backend->Stop(v.handle);
        return ownerGone || !_backend->IsPlaying(v.handle);
    });
}

} // namespace engine
