/*
 * Plays sounds, music and vibration on a headless engine and checks the outcome on the sources and
 * on the silent backend's count of playing voices. Tests build an AudioManager with made-up tables
 * or an AudioHandle with fighter records, call it, and move time on by whole frames. The on and
 * off switches are preferences, so a test flips one by writing its key; the fixture therefore
 * selects a private store, and a new backend, before a player exists. Pooled one-shot sounds have
 * a second fixture built on the first, and vibration is read from a log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/AudioHandle.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSwitches.h"
#include "game/audio/AutoPlayAudio.h"
#include "game/audio/FighterSounds.h"
#include "game/audio/VibrateManager.h"

using namespace vaeloria;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {
// Makes a clip of a chosen length, so a test can work out when a sound ends. The sample count is
// rounded, not cut off, so float error cannot cost a sample, and the peak of 6000 stays far below
// the 16-bit limit of 32767.
std::shared_ptr<AudioClip> Tone(float seconds, float hz = 330.0f) {
    std::vector<int16_t> s(size_t(std::lround(seconds * AudioClip::SAMPLE_RATE)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(6000 * std::sin(2 * 3.14159265 * hz * double(i) / AudioClip::SAMPLE_RATE));
    return AudioClip::FromSamples("tone", s, 1, AudioClip::SAMPLE_RATE);
}

SoundData Record(SoundIndex index, float volume = 0.6f) {
    SoundData d;
    d.Name = std::string(FighterSounds::NameOf(index));
    d.soundIndex = index;
    d.clip = FighterSounds::PathOf(index);
    d.volume = volume;
    d.isLoop = FighterSounds::IsLoop(index);
    return d;
}

// An integer, so the durations below multiply before they divide: with 60 steps FPS * 15 / 100 is
// 9 frames, while 15 / 100 * FPS would be 0.
constexpr int FPS = engine::Time::STEPS_PER_SECOND;

// A headless engine on a fresh SilentBackend and an empty preference store of its own.
struct AudioPlayersTest : ::testing::Test {
    // One folder per process and test: ctest may run the tests side by side.
    std::string prefsDir = (std::filesystem::temp_directory_path() /
                            ("vaeloria_audio_" + std::to_string(getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                               .string();
    engine::Engine engine;
    engine::SilentBackend* silent = nullptr;

    // The folder is chosen before DeleteAll, which would otherwise empty whichever store was
    // selected until then. The raw pointer is taken before the move, since the unique_ptr is null
    // afterwards and the AudioSystem owns the backend.
    void SetUp() override {
        engine::PlayerPrefs::UseFolder(prefsDir);
        engine::PlayerPrefs::DeleteAll();
        auto b = std::make_unique<engine::SilentBackend>();
        silent = b.get();
        engine.Service<engine::AudioSystem>().SetBackend(std::move(b));
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::UseFolder("");
        std::filesystem::remove_all(prefsDir);
    }
    static void Switch(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

    // An AudioManager with code-made tables: CLICK and BACK, the menu and battle tracks.
    AudioManager* Manager() {
        // Tests address the entries by position: sounds 0 and 1 are CLICK and BACK, musics 0 and 1
        // are MENU and BATTLE. Sounds get no volume here, so the 0.7 expected of a click is the
        // default, while the music's 0.9 is set below.
        auto* go = GameObject::Create("AudioManager");
        go->SetActive(false); // tables are filled before it wakes, as a scene's data would be
        auto* am = go->AddComponent<AudioManager>();
        for (auto [index, seconds] : {std::pair{MenuSoundIndex::CLICK, 0.1f}, {MenuSoundIndex::BACK, 0.2f}}) {
            MenuSound s;
            s.soundIndex = index;
            s.clip = Tone(seconds);
            am->sounds.push_back(s);
        }
        for (auto index : {MusicIndex::MENU, MusicIndex::BATTLE}) {
            Music m;
            m.musicIndex = index;
            m.clip = Tone(1.0f, 220);
            m.volume = 0.9f;
            am->musics.push_back(m);
        }
        go->SetActive(true);
        return am;
    }
    AudioHandle* Fighter(const std::vector<SoundData>& list, const char* name = "Rin") {
        auto* h = GameObject::Create(name)->AddComponent<AudioHandle>();
        h->InitAudio(list);
        return h;
    }
    // The number is the place in the list given to InitAudio, not a SoundIndex; at() throws for a
    // place that does not exist.
    AudioSource* Src(AudioHandle* h, size_t i) { return h->sounds.at(i).source.Get(); }
};
} // namespace

TEST_F(AudioPlayersTest, ManagerGivesEveryEntryItsOwnChildSource) {
    AudioManager* am = Manager();
    ASSERT_EQ(am->transform().childCount(), 4);
    EXPECT_NE(GameObject::Find("AudioManager/sound_1"), nullptr);
    EXPECT_NE(GameObject::Find("AudioManager/music_1"), nullptr);
    EXPECT_FALSE(am->sounds[0].source->loop);
    EXPECT_TRUE(am->musics[0].source->loop);
    EXPECT_EQ(am->musics[1].source->clip, am->musics[1].clip);
}

TEST_F(AudioPlayersTest, TableRowsWithoutAKnownIndexOrClipAreLoggedAndSkipped) {
    const std::string root = engine::AssetStore::Root();
    const auto dir = std::filesystem::path(prefsDir) / "assets";
    std::filesystem::create_directories(dir / "t");
    std::filesystem::copy_file(std::filesystem::path(root) / "sounds/menu/click.wav", dir / "t/click.wav");
    {
        // The first two rows survive: the second gives its index as a number, and its volume, a
        // string, falls back to 0.7. Rows are counted from 0 in the log, so SHOUT is row 2. The
        // temporary stream closes at the semicolon, so the file is complete before LoadTables
        // reads it.
        std::ofstream(dir / "t/Menu.json") << R"({"sounds": [
            {"index": "CLICK", "clip": "t/click.wav", "pitch": 1.5},
            {"index": 1, "clip": "t/click.wav", "volume": "loud"},
            {"index": "SHOUT", "clip": "t/click.wav"},
            {"index": "BACK"}]})";
        std::ofstream(dir / "t/Music.json")
            << R"({"musics": [{"index": 4, "clip": "t/click.wav"}, {"index": 2, "clip": "t/click.wav"}]})";
    }
    engine::AssetStore::SetRoot(dir.string());
    engine::LogCapture capture;
    AudioManager* am = Manager();
    am->LoadTables("t/Menu", "t/Music");
    // The asset root is shared by the whole process. It is put back ahead of the first ASSERT,
    // because a failed ASSERT leaves the test at once and later tests would look for their files
    // in a deleted folder.
    engine::AssetStore::SetRoot(root);

    ASSERT_EQ(am->sounds.size(), 2u);
    EXPECT_EQ(am->sounds[0].soundIndex, MenuSoundIndex::CLICK);
    EXPECT_FLOAT_EQ(am->sounds[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(am->sounds[1].volume, 0.7f);
    ASSERT_EQ(am->musics.size(), 1u);
    EXPECT_EQ(am->musics[0].musicIndex, MusicIndex::BATTLE);
    EXPECT_FLOAT_EQ(am->musics[0].volume, 1.0f);
    EXPECT_TRUE(capture.Contains("row 2")) << "unknown index";
    EXPECT_TRUE(capture.Contains("row 3")) << "no clip";
    engine.Step();
    // Two loaded sounds and one music make 3; had the four sources made in code stayed, it would
    // be 7.
    EXPECT_EQ(am->transform().childCount(), 3) << "the code-made sources were replaced";
    am->PlaySound(MenuSoundIndex::CLICK);
    EXPECT_TRUE(am->sounds[0].source->isPlaying());
}

// Both sounds start before the switch goes off. BACK lasts 0.2 s, 12 frames, and a single frame
// passes before the count, so it cannot end by itself and spoil the 2.
TEST_F(AudioPlayersTest, SoundSwitchOffSilencesEveryPlayerButLeavesPlayingSoundsAlone) {
    AudioManager* am = Manager();
    AudioHandle* h = Fighter({Record(SoundIndex::HIT_1), Record(SoundIndex::KI_CHARGE_LOOP)});
    am->PlaySound(MenuSoundIndex::BACK);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    ASSERT_EQ(silent->playingCount(), 2);

    Switch(AudioSwitches::SOUND_KEY, 0);
    am->PlaySound(MenuSoundIndex::CLICK);
    h->PlaySound(SoundIndex::HIT_1);
    engine.Step();
    EXPECT_EQ(silent->playingCount(), 2) << "nothing new starts, nothing already playing is cut";
    EXPECT_FALSE(am->sounds[0].source->isPlaying());
    EXPECT_FALSE(Src(h, 0)->isPlaying());
    EXPECT_TRUE(Src(h, 1)->isPlaying());

    // Pause and resume follow the switch too; a stop does not.
    h->PauseSound(SoundIndex::None);
    EXPECT_FALSE(Src(h, 1)->isPaused());
    // A loop has no end of its own, so stopping has to work with the switch off, or the sound
    // could not be silenced.
    h->StopSound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_FALSE(Src(h, 1)->isPlaying());
}

// The click lasts 0.1 s, 6 frames, so after 3 it still sounds when it is played again. A restart
// keeps one voice and sets the time back to 0; overlapping plays would make three.
TEST_F(AudioPlayersTest, ClickTwiceInOneFrameIsOneRestartedInstance) {
    AudioManager* am = Manager();
    am->PlaySound(MenuSoundIndex::CLICK);
    engine.StepFrames(3);
    am->PlaySound(MenuSoundIndex::CLICK);
    am->PlaySound(MenuSoundIndex::CLICK);
    EXPECT_EQ(silent->playingCount(), 1);
    EXPECT_EQ(engine.Service<engine::AudioSystem>().voiceCount(), 1);
    EXPECT_FLOAT_EQ(am->sounds[0].source->time(), 0.0f) << "restarted from the beginning";
    EXPECT_FLOAT_EQ(am->sounds[0].source->volume, 0.7f);
    am->PlaySound(MenuSoundIndex::None); // no entry: nothing, quietly
    am->PlaySound(MenuSoundIndex::KO);
    EXPECT_EQ(silent->playingCount(), 1);
}

TEST_F(AudioPlayersTest, MusicSwitchOffKeepsCurrentMusicAndPlaysNothing) {
    AudioManager* am = Manager();
    am->StopMusic(); // nothing started: nothing to stop
    am->StopFadeMusic();
    am->PlayMusic(MusicIndex::MENU);
    EXPECT_EQ(am->currentMusic, MusicIndex::MENU);
    EXPECT_FLOAT_EQ(am->musics[0].source->volume, 0.9f);

    Switch(AudioSwitches::MUSIC_KEY, 0);
    am->PlayMusic(MusicIndex::BATTLE);
    // A refused PlayMusic must leave currentMusic alone. StopMusic acts on the current track, so
    // naming one that never started would leave MENU playing with nothing to stop it.
    EXPECT_EQ(am->currentMusic, MusicIndex::MENU);
    EXPECT_FALSE(am->musics[1].source->isPlaying());
    EXPECT_TRUE(am->musics[0].source->isPlaying()) << "turning music off does not stop the track";

    Switch(AudioSwitches::MUSIC_KEY, 1);
    am->PlayMusic(MusicIndex::BATTLE);
    EXPECT_EQ(am->currentMusic, MusicIndex::BATTLE);
    EXPECT_TRUE(am->musics[0].source->isPlaying()) << "the previous track is not stopped by PlayMusic";
    am->StopMusic();
    EXPECT_FALSE(am->musics[1].source->isPlaying());
    EXPECT_TRUE(am->musics[0].source->isPlaying()) << "only the current track stops";
}

// The fade lasts 0.3 s, 18 frames. After 9 of them a straight fade from 0.9 would be at 0.45,
// between the checked bounds of 0.2 and 0.7; after 12 more, 21 in all, the track has stopped.
TEST_F(AudioPlayersTest, MusicFadeStopsAfterPointThreeSecondsAndANewPlayCancelsIt) {
    AudioManager* am = Manager();
    am->PlayMusic(MusicIndex::BATTLE);
    AudioSource* src = am->musics[1].source.Get();
    engine.Step();
    am->StopFadeMusic();
    engine.StepFrames(FPS * 15 / 100);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(src->volume, 0.2f);
    EXPECT_LT(src->volume, 0.7f);
    engine.StepFrames(FPS * 2 / 10);
    EXPECT_FALSE(src->isPlaying());

    am->PlayMusic(MusicIndex::BATTLE);
    am->StopFadeMusic();
    engine.StepFrames(5);
    // Played again 5 frames into the fade. The full second that follows goes far past the 18
    // frames, so a fade left running would have stopped the track.
    am->PlayMusic(MusicIndex::BATTLE);
    engine.StepFrames(FPS);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.9f);
}

// The carrier has no parent, so it stands outside the fighter's own object tree. Its children
// follow the order of the records, so one position finds both the entry and its child.
TEST_F(AudioPlayersTest, InitAudioBuildsADetachedCarrierWithOneSourcePerRecord) {
    AudioHandle* h =
        Fighter({Record(SoundIndex::HIT_1), Record(SoundIndex::KI_CHARGE_LOOP), Record(SoundIndex::DASH)});
    GameObject* carrier = h->SoundMN.Get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->name, "Rin_sound_manager");
    EXPECT_EQ(carrier->transform().parent(), nullptr);
    ASSERT_EQ(carrier->transform().childCount(), 3);
    EXPECT_EQ(carrier->transform().children()[2]->gameObject().name, "sound_2");
    ASSERT_EQ(h->sounds.size(), 3u);
    EXPECT_EQ(&Src(h, 1)->gameObject(), &carrier->transform().children()[1]->gameObject());
    EXPECT_TRUE(Src(h, 1)->loop);
    EXPECT_FALSE(Src(h, 0)->loop);
    EXPECT_NE(Src(h, 2)->clip, nullptr);

    // An empty clip path falls back to the shipped sound of the index.
    SoundData bare = Record(SoundIndex::JUMP);
    bare.clip.clear();
    AudioHandle* other = Fighter({bare}, "Kael");
    EXPECT_NE(Src(other, 0)->clip, nullptr);
}

TEST_F(AudioPlayersTest, LoopingSoundPlaysUntilStopped) {
    AudioHandle* h = Fighter({Record(SoundIndex::KI_CHARGE_LOOP, 0.5f)});
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    const float length = Src(h, 0)->clip->length();
    // Two and a half clip lengths, so a sound that did not repeat would be silent by now.
    engine.StepFrames(int(length * FPS * 2.5f));
    EXPECT_TRUE(Src(h, 0)->isPlaying());
    EXPECT_FLOAT_EQ(Src(h, 0)->volume, 0.5f);
    h->StopSound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_FALSE(Src(h, 0)->isPlaying());
}

// The fade lasts 0.4 s, 24 frames: after 12 the sound is quieter but still playing, after 15 more,
// 27 in all, it has stopped. The second half plays it again at frame 12 and expects the full 0.8,
// not the level the fade had reached.
TEST_F(AudioPlayersTest, SmoothStopFadesOverPointFourSecondsUnlessPlayedAgain) {
    AudioHandle* h = Fighter({Record(SoundIndex::KI_CHARGE_LOOP, 0.8f)});
    AudioSource* src = Src(h, 0);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    engine.Step();
    h->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    engine.StepFrames(FPS / 5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LT(src->volume, 0.8f);
    engine.StepFrames(FPS / 4);
    EXPECT_FALSE(src->isPlaying());

    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    h->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    engine.StepFrames(FPS / 5);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP); // within the fade: it is cancelled
    engine.StepFrames(FPS);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.8f);
}

TEST_F(AudioPlayersTest, ReloadRetiresTheOldCarrierAfterThreeSeconds) {
    AudioHandle* h = Fighter({Record(SoundIndex::KI_CHARGE_LOOP)});
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    // Refs, because the carrier is destroyed during this test: a Ref then tests false, where a
    // plain pointer would dangle.
    engine::Ref<AudioSource> oldSource = Src(h, 0);
    engine::Ref<GameObject> oldCarrier = h->SoundMN;

    h->ReloadAudio({Record(SoundIndex::TRANSFORM), Record(SoundIndex::KI_CHARGE_LOOP)});
    EXPECT_EQ(h->SoundObj, oldCarrier.Get());
    ASSERT_NE(h->SoundMN.Get(), oldCarrier.Get());
    EXPECT_EQ(h->SoundMN->name, "Rin_sound_manager");
    EXPECT_EQ(h->sounds.size(), 2u);
    EXPECT_EQ(h->sounds[0].soundData.soundIndex, SoundIndex::TRANSFORM);

    // The old carrier has 3 s, 180 frames, and is looked at after 174 and after 186, once on each
    // side of the limit. The final count of 0 also shows that the new loop does not start by
    // itself.
    engine.StepFrames(FPS * 29 / 10);
    ASSERT_TRUE(oldCarrier);
    EXPECT_TRUE(oldSource->isPlaying()) << "the old sound carries on while the carrier retires";
    engine.StepFrames(FPS / 5);
    EXPECT_FALSE(oldCarrier);
    EXPECT_EQ(silent->playingCount(), 0);
    EXPECT_TRUE(h->SoundMN);
}

TEST_F(AudioPlayersTest, PauseAndResumeCoverEveryFighterSound) {
    AudioHandle* h = Fighter({Record(SoundIndex::KI_CHARGE_LOOP), Record(SoundIndex::KI_BEAM_ACTIVE)});
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    h->PlaySound(SoundIndex::KI_BEAM_ACTIVE);
    engine.StepFrames(6);
    h->PauseSound(SoundIndex::JUMP); // the index does not select
    EXPECT_TRUE(Src(h, 0)->isPaused());
    EXPECT_TRUE(Src(h, 1)->isPaused());
    // Noted before 3 s go by, so a source that was merely muted would be caught by its moving
    // clock.
    const float held = Src(h, 1)->time();
    engine.StepFrames(FPS * 3);
    EXPECT_FLOAT_EQ(Src(h, 1)->time(), held);
    h->ResumeSound(SoundIndex::None);
    EXPECT_TRUE(Src(h, 0)->isPlaying());
    EXPECT_TRUE(Src(h, 1)->isPlaying());
}

namespace {
// Pooled one-shots: the factory builds an object with a source (of `clipSeconds`) and an AutoPlayAudio.
struct AutoPlayTest : AudioPlayersTest {
    engine::PoolManager& pools = engine.Service<engine::PoolManager>();
    // The factory reads both values when it builds an object, so a test that wants other lengths
    // sets them before it spawns.
    float clipSeconds = 2.5f, lifeTime = 1.0f;
    AutoPlayTest() {
        pools.SetTemplateFactory([this](const std::string& path) {
            auto* g = GameObject::Create(path);
            auto* src = g->AddComponent<AudioSource>();
            src->clip = Tone(clipSeconds);
            g->AddComponent<AutoPlayAudio>()->lifeTime = lifeTime;
            return g;
        });
    }
    // Frames from the spawn until the pool has the object back.
    int FramesOut(GameObject* g) {
        engine::Pool& fx = pools.GetOrCreate("fx");
        int frames = 0;
        while (fx.IsSpawned(g) && frames < 10 * FPS) {
            engine.Step();
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST_F(AutoPlayTest, ReturnsAfterTheLongerOfLifeTimeAndClip) {
    struct Case {
        float clip, life, expected;
    };
    for (Case c : {Case{2.5f, 1.0f, 2.5f}, Case{0.5f, 2.0f, 2.0f}}) {
        clipSeconds = c.clip;
        lifeTime = c.life;
        // A path for each case: the same path again could hand back the object of the case before,
        // with its old clip.
        const std::string path = "Sounds/oneshot_" + std::to_string(c.clip);
        GameObject* g = pools.GetOrCreate("fx").Spawn(path);
        ASSERT_NE(g, nullptr);
        AudioSource* src = g->GetComponent<AudioSource>();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NEAR(FramesOut(g) / float(FPS), c.expected, 2.0f / FPS) << c.clip << " / " << c.life;
    }
}

// The quiet object is still out for 2.5 s, the clip's length, and not for the lifetime of 1.0: the
// wait does not depend on the sound really playing.
TEST_F(AutoPlayTest, SoundOffStaysQuietButStillReturns) {
    Switch(AudioSwitches::SOUND_KEY, 0);
    GameObject* g = pools.GetOrCreate("fx").Spawn("Sounds/quiet");
    EXPECT_FALSE(g->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(silent->playingCount(), 0);
    EXPECT_NEAR(FramesOut(g) / float(FPS), 2.5f, 2.0f / FPS);
    // Reused from the pool with sound back on: it plays again.
    Switch(AudioSwitches::SOUND_KEY, 1);
    // The same object comes back, so playing has to be decided at each spawn; a choice made once
    // at creation would keep it quiet.
    GameObject* again = pools.GetOrCreate("fx").Spawn("Sounds/quiet");
    EXPECT_EQ(again, g);
    EXPECT_TRUE(again->GetComponent<AudioSource>()->isPlaying());
}

namespace {
// Writes each call as text into a list the test owns. to_string gives six decimals and four
// characters are kept, so 1.5 is logged as 1.50.
struct RecordingHaptics : Haptics {
    std::vector<std::string>* log;
    explicit RecordingHaptics(std::vector<std::string>* l) : log(l) {}
    void PlayConstant(float a, float f, float s) override {
        log->push_back("play " + std::to_string(a).substr(0, 4) + " " + std::to_string(f).substr(0, 4) + " " +
                       std::to_string(s).substr(0, 4));
    }
    void Stop() override { log->push_back("stop"); }
};
} // namespace

TEST_F(AudioPlayersTest, VibrationFollowsItsSwitchAndTheNamedPatternsAreSilent) {
    std::vector<std::string> log;
    VibrateManager* vm = VibrateManager::I();
    vm->SetHaptics(std::make_unique<RecordingHaptics>(&log));
    vm->VibrateCustom(1.5f);
    EXPECT_TRUE(log.empty()) << "vibration starts switched off";
    Switch(AudioSwitches::VIBRATE_KEY, 1);
    vm->VibrateCustom(1.5f);
    vm->VibrateNormal();
    vm->VibrateHard();
    vm->VibrateBroken();
    // Four calls, one entry: VibrateCustom passes its seconds on as the last value, and the three
    // named patterns never reach the haptics.
    EXPECT_EQ(log, (std::vector<std::string>{"play 0.80 1.00 1.50"}));

    Switch(AudioSwitches::VIBRATE_KEY, 0); // turned off mid-beam: the running vibration is left to end
    // Unlike StopSound, VibrateStop obeys the switch, so neither call adds to the log.
    vm->VibrateStop();
    vm->VibrateCustom(2.0f);
    EXPECT_EQ(log.size(), 1u);

    Switch(AudioSwitches::VIBRATE_KEY, 1);
    vm->VibrateStop();
    EXPECT_EQ(log.back(), "stop");
}

TEST_F(AudioPlayersTest, DesktopVibrationWithoutAPadDoesNothingHarmful) {
    VibrateManager* vm = VibrateManager::I();
    vm->VibrateCustom(0.5f); // platform haptics: rumble on a pad, none attached here
    vm->VibrateStop();
    engine.Step();
    SUCCEED();
}
