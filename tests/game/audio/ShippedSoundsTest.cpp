#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/FighterSounds.h"

using namespace vaeloria;
using engine::AudioClip;

// Checks on the sound files the game ships, decoded the way the game decodes them (48 kHz stereo).
namespace {
constexpr double FULL_SCALE = 32768.0;
constexpr double MAX_PEAK = 0.99; // below full scale: no clipped samples
constexpr double MIN_RMS = 0.02;  // well above silence and dither
constexpr float MAX_EFFECT_SECONDS = 3.0f;

struct Levels {
    double peak = 0, rms = 0;
};

Levels Measure(const AudioClip& clip) {
    const auto& s = clip.buffer().samples;
    Levels l;
    double sum = 0;
    for (int16_t v : s) {
        l.peak = std::max(l.peak, std::abs(v / FULL_SCALE));
        sum += (v / FULL_SCALE) * (v / FULL_SCALE);
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    return l;
}

// How far the jump from the last frame to the first stands out from the waveform around it: the jump over
// the 90th percentile of |x[i+1] - x[i]| in the 10 ms either side of the seam (per channel, the worse one).
// A click is a step several times larger than its neighbours; a seamless loop's seam is an ordinary step.
double SeamRatio(const std::vector<int16_t>& s, int64_t frames) {
    constexpr int64_t SIDE = AudioClip::SAMPLE_RATE / 100;
    double worst = 0;
    for (int c = 0; c < 2; ++c) {
        auto at = [&](int64_t i) { return int(s[size_t(2 * ((i % frames + frames) % frames) + c)]); };
        std::vector<int> steps;
        for (int64_t i = -SIDE; i < SIDE; ++i)
            if (i != -1) steps.push_back(std::abs(at(i + 1) - at(i))); // i == -1 is the seam itself
        auto p90 = steps.begin() + ptrdiff_t(steps.size() * 9 / 10);
        std::nth_element(steps.begin(), p90, steps.end());
        const double seam = std::abs(at(0) - at(frames - 1));
        worst = std::max(worst, seam / std::max(1, *p90));
    }
    return worst;
}

struct ShippedSoundsTest : ::testing::Test {
    engine::Engine engine; // headless: nothing is heard, but these decode the files to look at the samples
    ShippedSoundsTest() { engine.Service<engine::AudioSystem>().SetDecodeSamples(true); }

    std::shared_ptr<AudioClip> Load(const std::string& path) {
        auto clip = engine.Service<engine::AudioSystem>().LoadClip(path);
        EXPECT_NE(clip, nullptr) << path;
        return clip;
    }
};
} // namespace

TEST_F(ShippedSoundsTest, FighterSoundPathsFollowTheIndexNames) {
    EXPECT_EQ(FighterSounds::PathOf(SoundIndex::KI_BLAST), "sounds/fighter/ki_blast.wav");
    EXPECT_EQ(FighterSounds::PathOf(SoundIndex::HIT_1), "sounds/fighter/hit_1.wav");
    EXPECT_EQ(FighterSounds::PathOf(SoundIndex::None), "");
    EXPECT_EQ(FighterSounds::PathOf(SoundIndex(13)), "");
    EXPECT_EQ(FighterSounds::All().size(), 33u); // 1..34 without 13
    auto defaults = FighterSounds::Defaults();
    ASSERT_EQ(defaults.size(), 33u);
    for (const auto& d : defaults)
        EXPECT_EQ(d.isLoop, d.soundIndex == SoundIndex::KI_CHARGE_LOOP) << d.Name;
}

TEST_F(ShippedSoundsTest, EveryIndexHasAClipAndTheTablesLoadWhenTheManagerWakes) {
    auto* am = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    std::set<int> menu, music;
    for (const auto& s : am->sounds) {
        EXPECT_NE(s.clip, nullptr) << int(s.soundIndex);
        EXPECT_NE(s.source.Get(), nullptr);
        menu.insert(int(s.soundIndex));
    }
    for (auto& m : am->musics) {
        EXPECT_EQ(m.clip, nullptr) << "a track decodes when first played, not at start-up";
        m.Load();
        EXPECT_NE(m.clip, nullptr) << int(m.musicIndex);
        EXPECT_EQ(m.source->clip, m.clip);
        music.insert(int(m.musicIndex));
    }
    for (int i = int(MenuSoundIndex::BACK); i <= int(MenuSoundIndex::LOSE); ++i)
        EXPECT_TRUE(menu.count(i)) << "menu sound " << i;
    EXPECT_EQ(music, (std::set<int>{int(MusicIndex::MENU), int(MusicIndex::BATTLE)}));
    for (SoundIndex index : FighterSounds::All())
        Load(FighterSounds::PathOf(index));
}

// A run without a device reads lengths from the headers alone; they must match what decoding gives, or a
// headless battle would keep its sound objects alive for another time than a played one.
TEST_F(ShippedSoundsTest, HeaderLengthsMatchTheDecodedClips) {
    std::vector<std::string> paths = {"music/menu.ogg", "music/battle.ogg"};
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(engine::AssetStore::Root() + "/sounds"))
        if (entry.path().extension() == ".wav")
            paths.push_back(std::filesystem::relative(entry.path(), engine::AssetStore::Root()).string());
    ASSERT_GT(paths.size(), 40u);
    for (const auto& path : paths) {
        auto clip = Load(path);
        auto bytes = engine::AssetStore::ReadBytes(path);
        ASSERT_TRUE(clip && bytes) << path;
        auto frames = AudioClip::ReadLength(*bytes);
        ASSERT_TRUE(frames) << path;
        if (path.ends_with(".wav"))
            EXPECT_EQ(*frames, clip->frames()) << path;
        else // the mixer's resampler drops a few ms at the end; the header has the true length
            EXPECT_NEAR(double(*frames), double(clip->frames()), double(clip->frames()) * 0.001) << path;
    }
}

TEST_F(ShippedSoundsTest, EffectsAreShortAudibleUnclippedAndDistinct) {
    std::vector<std::string> paths;
    for (const char* name : {"back", "click", "choose", "join_game", "ready", "fight", "ko", "warning",
                             "cheer", "x2", "win", "lose"})
        paths.push_back(std::string("sounds/menu/") + name + ".wav");
    for (SoundIndex index : FighterSounds::All())
        paths.push_back(FighterSounds::PathOf(index));

    std::set<size_t> fingerprints;
    for (const auto& path : paths) {
        auto clip = Load(path);
        if (!clip) continue;
        const Levels l = Measure(*clip);
        EXPECT_GT(l.rms, MIN_RMS) << path;
        EXPECT_LT(l.peak, MAX_PEAK) << path;
        EXPECT_GT(clip->length(), 0.03f) << path;
        EXPECT_LE(clip->length(), MAX_EFFECT_SECONDS) << path;
        const auto& s = clip->buffer().samples;
        const size_t fp = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(int16_t)));
        EXPECT_TRUE(fingerprints.insert(fp).second) << path << " is a copy of another sound";
    }
}

TEST_F(ShippedSoundsTest, MusicTracksAreLongAudibleAndUnclipped) {
    for (const char* path : {"music/menu.ogg", "music/battle.ogg"}) {
        auto clip = Load(path);
        if (!clip) continue;
        EXPECT_GE(clip->length(), 60.0f) << path;
        EXPECT_LE(clip->length(), 120.0f) << path;
        const Levels l = Measure(*clip);
        EXPECT_GT(l.rms, 0.05) << path;
        EXPECT_LT(l.peak, MAX_PEAK) << path;
    }
}

TEST_F(ShippedSoundsTest, LoopsJoinWithoutAClick) {
    for (const char* path : {"sounds/fighter/ki_charge_loop.wav", "music/menu.ogg", "music/battle.ogg"}) {
        auto clip = Load(path);
        if (!clip) continue;
        const auto& s = clip->buffer().samples;
        const double ratio = SeamRatio(s, clip->frames());
        // Up to 2: the first beat may start right on the seam, and an onset is a step of its own.
        EXPECT_LT(ratio, 2.0) << path << ": the seam jumps " << ratio << "x the steps around it";
        // The measure has teeth: the same audio cut short at arbitrary points clicks far more.
        std::vector<double> cuts;
        for (int k = 1; k <= 9; ++k)
            cuts.push_back(SeamRatio(s, clip->frames() * k / 10 + 123));
        std::nth_element(cuts.begin(), cuts.begin() + 4, cuts.end());
        EXPECT_GT(cuts[4], 2.0 * ratio) << path << ": a cut loop looks no worse than the shipped seam";
    }
}
