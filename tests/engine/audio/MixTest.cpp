// The mix never clips: the master limiter on synthetic worst cases, and the real device (SDL's dummy
// driver) mixing a fixed burst of the game's loudest sounds at once, recorded through the post-mix hook.
// The channel policy: a new sound always gets a channel; loops are never cut for it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

TEST(MasterLimiterTest, NothingLeavesTheBusAtFullScale) {
    struct Case {
        const char* name;
        int amplitude; // of a 200 Hz square-ish tone going in
    } cases[] = {{"quiet", 2000}, {"loud", 20000}, {"clipped in the mix", 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterLimiter lim;
        std::vector<int16_t> s(2 * 48000);
        for (size_t i = 0; i < s.size(); i += 2)
            s[i] = s[i + 1] = int16_t((i / 2 / 120) % 2 ? c.amplitude : -c.amplitude);
        std::vector<int16_t> in = s;
        lim.Process(s.data(), int(s.size()));
        int peak = 0;
        for (int16_t v : s)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_LE(peak, MasterLimiter::CEILING);
        EXPECT_EQ(lim.fullScaleOut(), 0);
        EXPECT_EQ(lim.peakOut(), peak);
        // Quiet material comes back up by the makeup gain, untouched in shape.
        if (c.amplitude * MasterLimiter::MAKEUP < MasterLimiter::CEILING) {
            EXPECT_NEAR(s[1000], in[1000] * MasterLimiter::MAKEUP, 1.0);
        }
        EXPECT_EQ(lim.clippedInMix() > 0, c.amplitude >= MasterLimiter::FULL_SCALE);
    }
}

namespace {
// The device backend on SDL's dummy driver (the tests run with SDL_AUDIODRIVER=dummy); skips without one.
struct Device {
    std::unique_ptr<SdlMixerBackend> backend;
    Device() {
        backend = std::make_unique<SdlMixerBackend>();
        if (!backend->ok()) backend.reset();
    }
};
} // namespace

TEST(MixTest, ABurstOfTheLoudestShippedSoundsNeverReachesFullScale) {
    Engine engine;                                        // the asset store and the clip cache
    engine.Service<AudioSystem>().SetDecodeSamples(true); // these clips are mixed for real
    AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/assets");
    Device d;
    if (!d.backend) GTEST_SKIP() << "no audio device here";
    // The moment of a finished fight: the knock-out blow, an explosion, a beam, a special and the banner.
    const char* burst[] = {"sounds/fighter/hit_5.wav",
                           "sounds/fighter/ground_smash.wav",
                           "sounds/fighter/ki_beam_active.wav",
                           "sounds/fighter/ball_explosion.wav",
                           "sounds/fighter/special_skill_release.wav",
                           "sounds/menu/ko.wav"};
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* p : burst) {
        auto c = AudioClip::Load(p);
        ASSERT_TRUE(c) << p;
        clips.push_back(c);
    }
    // All of them at full volume at once: more than a fight's end ever stacks.
    for (auto& c : clips)
        EXPECT_GT(d.backend->Play(c->buffer(), false, 1.0f), 0);
    SDL_Delay(300);
    const MasterLimiter* lim = d.backend->limiter();
    ASSERT_TRUE(lim);
    ASSERT_GT(lim->samplesOut(), 0) << "the post-mix hook never ran";
    EXPECT_EQ(lim->fullScaleOut(), 0);
    EXPECT_LE(lim->peakOut(), MasterLimiter::CEILING);
    EXPECT_EQ(lim->clippedInMix(), 0) << "the sum clipped inside the mixer, before the limiter";
}

TEST(MixTest, TheTenLoudestShippedSoundsAtOnceStayUnderFullScaleInTheMixer) {
    Engine engine;
    auto& audio = engine.Service<AudioSystem>();
    audio.SetDecodeSamples(true);
    AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/assets");
    auto table = AssetStore::LoadJson(AudioSystem::GAIN_TABLE);
    ASSERT_TRUE(table && table->contains("gains"));
    struct Loud {
        std::string path;
        int peak; // after the gain
        std::shared_ptr<AudioClip> clip;
    };
    std::vector<Loud> all;
    const std::filesystem::path root = VAELORIA_SOURCE_DIR "/assets";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "sounds")) {
        if (e.path().extension() != ".wav") continue;
        std::string path = std::filesystem::relative(e.path(), root).generic_string();
        // Every sound has its own place in the mix, not the fallback.
        EXPECT_TRUE((*table)["gains"].contains(path)) << path << " is missing from the gain table";
        auto clip = audio.LoadClip(path);
        ASSERT_TRUE(clip && clip->hasSamples()) << path;
        int peak = 0;
        for (int16_t v : clip->buffer().samples)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_LE(peak, int(std::lround(32767 * audio.GainOf(path)))) << path << ": the gain was not applied";
        all.push_back({path, peak, clip});
    }
    ASSERT_GE(all.size(), 10u);
    std::sort(all.begin(), all.end(), [](const Loud& a, const Loud& b) { return a.peak > b.peak; });
    all.resize(10);
    // The worst case: all ten peaks landing on the same sample, every channel at full volume.
    double sum = 0;
    for (const Loud& l : all)
        sum += l.peak * double(MasterLimiter::HEADROOM);
    EXPECT_LT(sum, MasterLimiter::FULL_SCALE) << "ten loud sounds can sum past full scale before the limiter";

    Device d;
    if (!d.backend) GTEST_SKIP() << "no audio device here";
    for (const Loud& l : all)
        EXPECT_GT(d.backend->Play(l.clip->buffer(), false, 1.0f), 0) << l.path;
    SDL_Delay(400);
    const MasterLimiter* lim = d.backend->limiter();
    ASSERT_TRUE(lim);
    ASSERT_GT(lim->samplesOut(), 0) << "the post-mix hook never ran";
    EXPECT_EQ(lim->clippedInMix(), 0) << "the sum clipped inside the mixer, before the limiter";
    EXPECT_EQ(lim->fullScaleOut(), 0);
    EXPECT_LE(lim->peakOut(), MasterLimiter::CEILING);
    d.backend->StopAll();
}

TEST(MixTest, AFullMixerCutsTheOldestOneShotButNeverALoop) {
    Engine engine;
    Device d;
    if (!d.backend) GTEST_SKIP() << "no audio device here";
    std::vector<int16_t> tone(48000 * 4);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(3000 * std::sin(float(i) * 0.05f));
    auto clip = AudioClip::FromSamples("tone", tone, 1, 48000);
    std::vector<int> loops, shots;
    for (int i = 0; i < SdlMixerBackend::CHANNELS / 2; ++i)
        loops.push_back(d.backend->Play(clip->buffer(), true, 0.5f));
    for (int i = 0; i < SdlMixerBackend::CHANNELS - SdlMixerBackend::CHANNELS / 2; ++i)
        shots.push_back(d.backend->Play(clip->buffer(), false, 0.5f));
    const int extra = d.backend->Play(clip->buffer(), false, 0.5f);
    EXPECT_GT(extra, 0) << "a sound was dropped";
    EXPECT_TRUE(d.backend->IsPlaying(extra));
    EXPECT_FALSE(d.backend->IsPlaying(shots.front())) << "the oldest one-shot gives up its channel";
    for (int h : loops)
        EXPECT_TRUE(d.backend->IsPlaying(h));
    d.backend->StopAll();
}
