/*
 * Drives audio sources, clips and the audio system through whole engine frames of 1/60 s and
 * checks what the source reports against what the backend holds. Most tests step a headless engine
 * on a silent backend, so a sound's end depends on counted frames and not on real time. The file
 * tests write small WAVs under a temporary asset root, load them through the shared clip cache,
 * and put the process-wide root back afterwards. The last tests open a windowed engine on the real
 * mixer and skip when that backend did not come up.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// A mono sine at 48 kHz, so the clip's length in frames is exact.
std::shared_ptr<AudioClip> Tone(float seconds, float hz = 440.0f) {
    // Rounding rather than truncating keeps a product that lands just under a whole number from
    // losing a sample: 1/60 s gives 800, which is one engine frame.
    std::vector<int16_t> s(size_t(std::lround(seconds * 48000)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(8000 * std::sin(2 * PI * hz * float(i) / 48000));
    return AudioClip::FromSamples("tone", s, 1, 48000);
}

// How many frames, starting with the one Play is called in, the source reads as playing.
int FramesPlaying(Engine& engine, AudioSource* src, int limit = 1000) {
    // The frame Play is called in counts as the first: a 0.1 s clip still reads as playing before
    // steps 1 to 6 and not after the sixth, giving 6. The limit keeps a sound that never ends from
    // hanging the test.
    int n = 0;
    src->Play();
    while (src->isPlaying() && n < limit) {
        ++n;
        engine.Step();
    }
    return n;
}

struct AudioTest : ::testing::Test {
    Engine engine; // headless: SilentBackend
    // Members are initialised in declaration order, so engine has to stay above this reference.
    AudioSystem& audio = engine.Service<AudioSystem>();
    SilentBackend* silent = nullptr;
    void SetUp() override {
        auto b = std::make_unique<SilentBackend>(); // fresh, so the first sound is handle 1
        // Taken before the move, as b is empty afterwards. The pointer does not own the backend
        // and is good only until the backend is replaced.
        silent = b.get();
        audio.SetBackend(std::move(b));
    }
    // The object is inactive while the component is added and filled in, so the source is first
    // enabled with its clip and playOnAwake already set. On an active object it would be enabled
    // before it had a clip to start.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto* go = GameObject::Create("speaker");
        go->SetActive(false);
        auto* src = go->AddComponent<AudioSource>();
        src->clip = std::move(clip);
        src->playOnAwake = playOnAwake;
        go->SetActive(true);
        return src;
    }
};
} // namespace

TEST_F(AudioTest, HeadlessEngineUsesSilentBackend) {
    Engine headless;
    EXPECT_STREQ(headless.Service<AudioSystem>().backend().name(), "silent");
}

TEST_F(AudioTest, PlayPauseResumeStopState) {
    auto* src = MakeSource(Tone(1.0f));
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // 30 frames of 1/60 s put the position at 0.5 s.
    engine.StepFrames(30);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);

    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    engine.StepFrames(120); // longer than the clip: a paused clip must not run out
    EXPECT_TRUE(src->isPaused());
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);

    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    // 15 more frames add 0.25 s to the 0.5 s held through the pause; the 120 paused frames add
    // nothing.
    engine.StepFrames(15);
    EXPECT_NEAR(src->time(), 0.75f, 1e-4f);

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(silent->playingCount(), 0);

    src->Play(); // restarts from the top
    engine.Step();
    EXPECT_NEAR(src->time(), 1.0f / 60, 1e-4f);
}

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthInFrames) {
    struct Case {
        float seconds;
        float pitch;
        int frames;
    };
    for (Case c : {Case{0.5f, 1.0f, 30}, Case{0.1f, 1.0f, 6}, Case{1.0f / 60, 1.0f, 1}, Case{0.5f, 2.0f, 15},
                   Case{0.5f, 0.5f, 60}, Case{0.5f, 1.98f, 15} /* rounds to 2.0 */}) {
        auto* src = MakeSource(Tone(c.seconds));
        src->pitch = c.pitch;
        EXPECT_EQ(FramesPlaying(engine, src), c.frames) << c.seconds << " s at pitch " << c.pitch;
        // The finished voice must also be released, not just read as stopped, or voices would pile
        // up from case to case.
        EXPECT_EQ(audio.voiceCount(), 0);
    }
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndTimeWraps) {
    auto* src = MakeSource(Tone(0.5f));
    src->loop = true;
    src->Play();
    // 225 frames are seven full passes of the 30-frame clip and half of an eighth, so time() reads
    // 0.25 s and not 3.75 s.
    engine.StepFrames(30 * 7 + 15);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
}

TEST_F(AudioTest, VolumeMuteAndMasterReachTheBackendAtEndOfFrame) {
    auto* src = MakeSource(Tone(2.0f));
    src->volume = 0.5f;
    src->Play();
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.5f) << "a sound starts at its volume";
    src->volume = 0.8f;
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.5f) << "applied once per frame, not at once";
    engine.Step();
    // Source volume times master volume: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.4f);

    src->PlayOneShot(Tone(1.0f), 0.5f);
    // A one-shot multiplies in its own scale, 0.5 * 0.8 * 0.5 = 0.2, and has it from the start
    // without waiting for a frame. It is handle 2, the second sound on this backend.
    EXPECT_FLOAT_EQ(silent->VolumeOf(2), 0.2f);
    EXPECT_TRUE(src->isPlaying());

    src->mute = true;
    engine.Step();
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.0f);
    EXPECT_FLOAT_EQ(silent->VolumeOf(2), 0.0f);
    EXPECT_TRUE(src->isPlaying()) << "muting is not stopping";
    src->mute = false;
    audio.SetMasterVolume(3.0f); // clamped
    engine.Step();
    // The master of 3.0 counts as 1.0, which leaves the source's own 0.8.
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.8f);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto* src = MakeSource(Tone(1.0f));
    src->PlayOneShot(Tone(0.1f));
    src->PlayOneShot(Tone(0.2f));
    EXPECT_FALSE(src->isPlaying()) << "one-shots are not the source's clip";
    EXPECT_EQ(audio.voiceCount(), 2);
    // Six frames are 0.1 s, which ends the first one-shot; the second needs twelve.
    engine.StepFrames(6);
    EXPECT_EQ(audio.voiceCount(), 1);
    engine.StepFrames(6);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, DisablingOrDestroyingTheObjectStopsItsSounds) {
    auto* src = MakeSource(Tone(1.0f), /*playOnAwake=*/true);
    EXPECT_TRUE(src->isPlaying()) << "playOnAwake starts the clip when the source is enabled";
    // Two sounds now belong to the source, and disabling it has to stop the one-shot as well as
    // the clip.
    src->PlayOneShot(Tone(1.0f));
    src->gameObject().SetActive(false);
    EXPECT_EQ(silent->playingCount(), 0);
    EXPECT_FALSE(src->isPlaying());

    src->gameObject().SetActive(true);
    // playOnAwake applies at each enabling, not only the first.
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    EXPECT_EQ(silent->playingCount(), 0);
    src->SetEnabled(true);

    Object::Destroy(&src->gameObject());
    // The one sound is the clip restarted by SetEnabled(true); the earlier one-shot does not come
    // back.
    EXPECT_EQ(silent->playingCount(), 1) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(silent->playingCount(), 0);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioTest, PlayOnInactiveSourceLogsOnceAndDoesNothing) {
    auto* src = MakeSource(Tone(1.0f));
    src->gameObject().SetActive(false);
    LogCapture log;
    src->Play();
    src->Play();
    src->PlayOneShot(Tone(1.0f));
    // Three refused calls share one log line, and that line names the object.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("speaker"));
    EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(AudioTest, PitchVariantsAreQuantisedAndCached) {
    auto clip = Tone(0.5f);
    // Normal pitch returns the clip's own buffer, not a resampled copy.
    EXPECT_EQ(&clip->BufferForPitch(1.0f), &clip->buffer());
    EXPECT_EQ(&clip->BufferForPitch(1.0f), &clip->BufferForPitch(1.01f));
    // This reference is used after further BufferForPitch calls, so adding a variant must not move
    // the ones already cached.
    const AudioBuffer& fast = clip->BufferForPitch(1.5f);
    EXPECT_EQ(&fast, &clip->BufferForPitch(1.52f));
    EXPECT_EQ(fast.frames, 16000); // 24000 frames played 1.5x faster
    // Samples are interleaved stereo, two for each of the 16000 frames.
    EXPECT_EQ(fast.samples.size(), 32000u);
    // Pitch is held between 0.1 and 4.0, so a pitch of zero cannot ask for an endless variant.
    EXPECT_FLOAT_EQ(AudioClip::QuantisePitch(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(AudioClip::QuantisePitch(100.0f), 4.0f);
}

TEST_F(AudioTest, FromSamplesConvertsToStereoAtTheMixerRate) {
    std::vector<int16_t> stereo(22050 * 2, 100); // 1 s at 22.05 kHz
    auto clip = AudioClip::FromSamples("s", stereo, 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 48000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // Index 1001 is the right side of frame 500. The input is constant, so resampling must leave
    // its value at 100.
    EXPECT_EQ(clip->buffer().samples[1001], 100);

    LogCapture log;
    // Refused in turn: three channels, a sample count that does not divide into stereo frames, and
    // a rate of zero. Each one logs, even under the same name.
    EXPECT_FALSE(AudioClip::FromSamples("bad", stereo, 3, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("bad", {1, 2, 3}, 2, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("bad", stereo, 2, 0));
    EXPECT_EQ(log.Lines().size(), 3u);
}

// --- clips from files ------------------------------------------------------------------------------------
namespace {
// Writes a 44-byte header followed by 16-bit PCM samples. Integers go out in the machine's own
// byte order, and RIFF expects little-endian.
void WriteWav(const std::filesystem::path& file, int rate, int channels,
              const std::vector<int16_t>& samples) {
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the
    // data chunk's header make 36, plus the samples.
    u32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1); // PCM
    u16(o, uint16_t(channels));
    u32(o, uint32_t(rate));
    // Bytes per second, then bytes per frame: 48 kHz mono gives 96000 and 2.
    u32(o, uint32_t(rate * channels * 2));
    u16(o, uint16_t(channels * 2));
    u16(o, 16);
    o.write("data", 4);
    u32(o, dataBytes);
    o.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

struct AudioFileTest : AudioTest {
    // Read while the fixture is constructed, before SetUp changes the root.
    std::string oldRoot = AssetStore::Root();
    // The process id keeps test processes running side by side out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vaeloria_audio_" + std::to_string(::getpid()));
    void SetUp() override {
        AudioTest::SetUp();
        audio.SetDecodeSamples(true); // these look at the samples
        std::filesystem::create_directories(dir / "sfx");
        AssetStore::SetRoot(dir.string());
    }
    void TearDown() override {
        AssetStore::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
};
} // namespace

TEST_F(AudioFileTest, WavClipLoadsWithItsLengthAndIsCached) {
    std::vector<int16_t> mono(4800); // 0.1 s at 48 kHz
    // A ramp makes each sample identify its position: sample 100 is 500. The last, 4799 * 5 =
    // 23995, still fits in 16 bits.
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = int16_t(i * 5);
    WriteWav(dir / "sfx/hit.wav", 48000, 1, mono);

    auto clip = AudioClip::Load("sfx/hit.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 4800);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->buffer().samples[2 * 100], 500) << "mono is copied to both sides";
    EXPECT_EQ(clip->buffer().samples[2 * 100 + 1], 500);
    // Equal shared pointers mean the second load returned the same clip object.
    EXPECT_EQ(AudioClip::Load("sfx/hit.wav"), clip);

    auto* src = MakeSource(clip);
    EXPECT_EQ(FramesPlaying(engine, src), 6);
}

TEST_F(AudioFileTest, WavAtAnotherRateIsResampledByTheMixer) {
    WriteWav(dir / "sfx/low.wav", 22050, 2, std::vector<int16_t>(22050 * 2 / 4)); // 0.25 s
    auto clip = AudioClip::Load("sfx/low.wav");
    ASSERT_TRUE(clip);
    // The tolerance of 2 ms, 96 frames at 48 kHz, leaves room for the resampler's rounding at the
    // ends.
    EXPECT_NEAR(clip->length(), 0.25f, 0.002f);
}

TEST_F(AudioFileTest, MissingOrBrokenClipLogsOneLineAndReturnsNull) {
    {
        LogCapture log;
        EXPECT_EQ(AudioClip::Load("sfx/nothing.wav"), nullptr);
        // The failure is remembered too, so asking again returns null without a second log line.
        EXPECT_EQ(AudioClip::Load("sfx/nothing.wav"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("sfx/nothing.wav"));
    }
    std::ofstream(dir / "sfx/junk.wav") << "not a sound at all";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sfx/junk.wav"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("sfx/junk.wav"));
}

TEST_F(AudioFileTest, OggClipDecodes) {
    AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/tests/engine/audio/data");
    auto clip = AudioClip::Load("tone.ogg"); // 0.25 s sine made with sox
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 0.005f);
}

TEST_F(AudioFileTest, WithoutADeviceOnlyTheLengthIsReadAndSharedByEveryEngine) {
    EXPECT_FALSE(Engine().Service<AudioSystem>().decodeSamples()) << "headless decodes nothing by default";
    // Undoes the fixture's setting, so the loads below read lengths only.
    audio.SetDecodeSamples(false);
    WriteWav(dir / "sfx/hit.wav", 48000, 1, std::vector<int16_t>(4800));
    WriteWav(dir / "sfx/low.wav", 22050, 2, std::vector<int16_t>(22050 * 2 / 4));
    auto hit = AudioClip::Load("sfx/hit.wav");
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->hasSamples());
    EXPECT_EQ(hit->frames(), 4800);
    // 5512 * 48000 / 22050 = 11998.9, rounded to 11999.
    EXPECT_EQ(AudioClip::Load("sfx/low.wav")->frames(), 11999); // 5512 frames at 22.05 kHz
    // It plays (silently) for exactly as long as the decoded clip would, and at another pitch too.
    EXPECT_EQ(FramesPlaying(engine, MakeSource(hit)), 6);
    // The frame count is still divided by the pitch, 4800 / 2, though there are no samples to
    // resample.
    EXPECT_EQ(hit->BufferForPitch(2.0f).frames, 2400);
    EXPECT_TRUE(hit->BufferForPitch(2.0f).samples.empty());
    {
        Engine other; // a second battle of the same process: the same clip object, the file read once
        EXPECT_EQ(other.Service<AudioSystem>().LoadClip("sfx/hit.wav"), hit);
    }
    // The RIFF and WAVE tags sit where a real file has them, so the tags alone must not be enough
    // to accept it.
    std::ofstream(dir / "sfx/junk.wav") << "RIFF....WAVEjunk";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sfx/junk.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("sfx/junk.wav"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("sfx/junk.wav"));
}

TEST(AudioLengthTest, DamagedHeadersReadAsNoLength) {
    auto bytes = [](std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    for (const char* junk : {"", "RIFF", "RIFF\x10\0\0\0WAVEdata\4\0\0\0abcd", "OggS", "plain text"})
        EXPECT_FALSE(AudioClip::ReadLength(bytes(junk))) << junk;
}

// --- the device backend, on SDL's dummy driver -------------------------------------------------------------
TEST(AudioSdlTest, MusicStreamsFromItsFileInsteadOfBeingDecoded) {
    const std::string oldRoot = AssetStore::Root();
    AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/tests/engine/audio/data");
    {
        Engine headless; // nothing heard: the same length-only clip as LoadClip
        auto quiet = headless.Service<AudioSystem>().LoadStream("tone.ogg");
        ASSERT_TRUE(quiet);
        EXPECT_FALSE(quiet->streamed());
        EXPECT_NEAR(quiet->length(), 0.25f, 0.005f);
    }
    Engine engine(Engine::Options{.seed = 0, .headless = false});
    AudioSystem& audio = engine.Service<AudioSystem>();
    // GTEST_SKIP returns from the test, so the root has to be restored before it.
    if (std::string(audio.backend().name()) != "sdl_mixer") {
        AssetStore::SetRoot(oldRoot);
        GTEST_SKIP() << "no audio device here";
    }
    auto clip = audio.LoadStream("tone.ogg");
    // Restored ahead of the ASSERT, which would leave the test early on failure.
    AssetStore::SetRoot(oldRoot);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->buffer().samples.empty()) << "nothing decoded up front";
    EXPECT_NEAR(clip->length(), 0.25f, 0.005f);
    EXPECT_EQ(&clip->BufferForPitch(1.5f), &clip->buffer()) << "a stream plays at its own pitch";

    auto* src = GameObject::Create("music")->AddComponent<AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Asks SDL_mixer itself, so the source's own state is not the only evidence.
    EXPECT_TRUE(Mix_PlayingMusic());
    src->Pause();
    EXPECT_TRUE(Mix_PausedMusic());
    src->UnPause();
    EXPECT_FALSE(Mix_PausedMusic());
    for (int i = 0; i < 30; ++i) // half a second: longer than the track, which loops
        engine.Step();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());

    // A second stream replaces the first on the one music stream; the first reads as stopped.
    auto* other = GameObject::Create("music2")->AddComponent<AudioSource>();
    // Both sources share one clip object, so what is playing has to be tracked per playback and
    // not per clip.
    other->clip = clip;
    src->Play();
    other->Play();
    engine.Step();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(other->isPlaying());
}

TEST(AudioSdlTest, WindowedEngineDrivesTheMixer) {
    Engine engine(Engine::Options{.seed = 0, .headless = false});
    AudioSystem& audio = engine.Service<AudioSystem>();
    if (std::string(audio.backend().name()) != "sdl_mixer") GTEST_SKIP() << "no audio device here";

    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->clip = Tone(0.05f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    EXPECT_TRUE(src->isPaused());
    src->UnPause();
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    src->Play(); // the device decides when it ends; wait for it in real time
    // At least 3 s of waiting for a 0.05 s clip, after which the loop gives up instead of hanging.
    // The Step in each round lets the engine notice that the channel has finished.
    for (int i = 0; i < 300 && src->isPlaying(); ++i) {
        SDL_Delay(10);
        engine.Step();
    }
    EXPECT_FALSE(src->isPlaying()) << "Mix_Playing polling should notice the end";

    src->loop = true;
    src->Play();
    // Three times the clip's length in real time, so without looping it would have ended.
    SDL_Delay(150);
    engine.Step();
    EXPECT_TRUE(src->isPlaying());
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}
