// The replay file: runs of input, the text written and read back, and every kind of bad file refused with
// one line (a seeded set of generated files, run under the sanitizers by `./dev asan`).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/setup/EngineComponents.h"
#include "game/boot/GameSetup.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/Replay.h"

namespace {
using namespace vaeloria;

// Takes the buttons first because most samples leave the stick centred, while the struct itself
// starts with the two stick axes.
ReplayInput In(uint16_t buttons, float x = 0, float y = 0) {
    return ReplayInput{x, y, buttons};
}

// A small replay of a real pairing with the shipped data's version.
Replay Sample() {
    Replay r;
    r.data = ReplayDataVersion();
    r.seed = 0xfeedbeefcafe1234ULL;
    r.choice = {11000000, 12000000, 1, 0, 1, 7, 12, true, 2, 340, {11000001}};
    r.startFrame = 118;
    r.rng = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL, 42};
    // A fraction that is not exact in short decimal form, so the round trip shows whether the text
    // keeps every bit of a float.
    const float diag = 0.70710677f;
    // Produces four runs: 60 idle frames, 30 with the stick held diagonally, one of ATK and 209 of
    // BLOCK, 300 in all. The bad-file cases search the written text for these values, so changing
    // a length here means changing their search strings too.
    for (int f = 0; f < 300; ++f)
        r.Record(f, f < 60    ? In(0)
                    : f < 90  ? In(0, diag, -diag)
                    : f == 90 ? In(ReplayInput::ATK)
                              : In(ReplayInput::BLOCK));
    // Pauses must be in ascending frame order and lie inside the 300 frames, or the parser refuses
    // the file.
    r.pauses = {{120, true}, {200, false}};
    r.result = R"({"result":"ko","winner":"player","frames":900})";
    return r;
}
} // namespace

TEST(ReplayTest, InputIsKeptAsRunsOfUnchangedFramesAndReadBackFrameByFrame) {
    Replay r;
    r.Record(0, In(0));
    r.Record(1, In(0));
    r.Record(2, In(ReplayInput::ATK));
    // The gap goes to the run before it, so ATK covers frames 2 to 4 and its run counts 3 frames.
    r.Record(5, In(ReplayInput::BLOCK)); // frames 3-4 sampled nothing (a pause): the last input repeats
    r.Record(5, In(ReplayInput::KI));    // a frame sampled twice keeps its first sample
    r.Record(6, In(ReplayInput::BLOCK));
    // The length is the last sampled frame plus one, not the number of Record calls: six calls
    // give 7 frames.
    ASSERT_EQ(r.frames, 7);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].frames, 2);
    EXPECT_EQ(r.runs[1].frames, 3);
    EXPECT_EQ(r.runs[2].frames, 2);
    const uint16_t expected[] = {
        0, 0, ReplayInput::ATK, ReplayInput::ATK, ReplayInput::ATK, ReplayInput::BLOCK, ReplayInput::BLOCK};
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(r.At(f).buttons, expected[f]) << "frame " << f;
    EXPECT_EQ(r.At(2).buttons, ReplayInput::ATK) << "asked out of order";
    EXPECT_EQ(r.At(7), ReplayInput{}) << "past the end nothing is pressed";
    EXPECT_EQ(r.At(-1), ReplayInput{});

    // There is no earlier input to repeat here, so frames 0 to 2 are filled with the neutral input
    // and the length is still 3 + 1 = 4.
    Replay late; // a tape whose first sample comes after its start
    late.Record(3, In(ReplayInput::KI));
    EXPECT_EQ(late.frames, 4);
    EXPECT_EQ(late.At(0), ReplayInput{});
    EXPECT_EQ(late.At(3).buttons, ReplayInput::KI);
}

TEST(ReplayTest, WrittenTextReadsBackToTheSameReplayBitForBit) {
    Replay r = Sample();
    std::string error;
    // Parse returns an empty result on failure and puts the reason in error, which is why the
    // assertion prints it before anything is dereferenced.
    auto back = Replay::Parse(r.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->data, r.data);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->choice, r.choice);
    EXPECT_EQ(back->startFrame, r.startFrame);
    EXPECT_EQ(back->rng.state, r.rng.state);
    EXPECT_EQ(back->rng.inc, r.rng.inc);
    EXPECT_EQ(back->rng.seed, r.rng.seed);
    EXPECT_EQ(back->result, r.result);
    EXPECT_EQ(back->pauses, r.pauses);
    ASSERT_EQ(back->frames, r.frames);
    for (int64_t f = 0; f < r.frames; ++f)
        ASSERT_EQ(back->At(f), r.At(f)) << "frame " << f; // the stick's floats survive the text exactly
    EXPECT_EQ(back->runs.size(), 4u) << "300 frames in four runs";
}

TEST(ReplayTest, BadFilesAreRefusedWithOneLineSayingWhy) {
    std::string good = Sample().ToText();
    // Works on a copy and changes the first match only, so every case starts from the same good
    // text. The expectation names a search string that is no longer in the format, before replace
    // throws on the missing position.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"truncated", good.substr(0, good.size() / 2), "not a replay file"},
        {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 12), "not a replay file"},
        {"other JSON", R"({"rows":[1,2,3]})", "no \"format\""},
        {"another version", with("\"version\":1", "\"version\":2"),
         "format version 2; this game plays version 1"},
        {"no version", with("\"version\":1", "\"versio\":1"), "no version"},
        {"fighter id not a number", with("\"p1\":11000000", "\"p1\":\"kael\""), "\"p1\""},
        {"mode out of range", with("\"mode\":0", "\"mode\":9"), "\"mode\""},
        {"runs short of the frames", with("\"frames\":300", "\"frames\":301"), "do not add up"},
        {"an hour and more", with("\"frames\":300", "\"frames\":999999999"), "over an hour"},
        {"a button that does not exist", with("[1,1,", "[1,4096,"), "buttons that do not exist"},
        {"a stick past full", with("[30,0,0.", "[30,0,7."), "outside -1..1"},
        {"a run of no frames", with("[1,1,", "[0,1,"), "do not add up"},
        {"a bad random state", with("\"rng\":[\"", "\"rng\":[\"zz"), "random source"},
        {"pauses out of order", with("[[120,1],[200,0]]", "[[200,1],[120,0]]"), "not in order"},
        {"a pause past the end", with("[200,0]", "[900,0]"), "not in order"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), "not a replay file"},
    };
    // A count raised from 300 to 301 no longer matches the runs, which still sum to 300, while
    // 999999999 has to be refused for its length. The random bytes are given an explicit size
    // because they contain a zero byte that would otherwise end the string early.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(ReplayTest, HundredsOfGeneratedBrokenFilesAreRefusedOrReadConsistently) {
    // Truncations, flipped and replaced bytes, spliced fields and plain noise. A file is either refused with
    // one line or read into a replay whose runs cover its frames and that writes back to itself.
    const std::string good = Sample().ToText();
    // The standard fixes the sequence of mt19937, so the same seed produces the same draws on each
    // run and a failure can be repeated.
    std::mt19937 rng(27);
    int refused = 0, read = 0;
    for (int i = 0; i < 400; ++i) {
        std::string s = good;
        // Cycles through the five kinds of damage, 80 files of each over the 400 rounds.
        switch (i % 5) {
        case 0:
            // The remainder is always below the full size, so at least one byte is lost and the
            // result can be empty.
            s.resize(rng() % s.size());
            break;
        case 1:
            for (int k = 0; k < 1 + int(rng() % 4); ++k)
                s[rng() % s.size()] ^= char(1 << (rng() % 8));
            break;
        case 2:
            for (int k = 0; k < 1 + int(rng() % 3); ++k)
                s[rng() % s.size()] = "0123456789-.,:[]{}\"e"[rng() % 20];
            break;
        case 3: {
            size_t a = rng() % s.size(), b = rng() % s.size();
            // Drops the bytes between the two positions and joins what is left, whichever position
            // was drawn first. Equal positions leave the file whole.
            s = s.substr(0, std::min(a, b)) + s.substr(std::max(a, b));
            break;
        }
        default:
            s.assign(1 + rng() % 600, '\0');
            for (char& c : s)
                c = char(rng());
        }
        std::string error;
        auto r = Replay::Parse(s, error);
        if (!r) {
            ++refused;
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            continue;
        }
        ++read;
        // Added up again from the runs, independently of the frame count the file declares, since
        // playback relies on the two agreeing.
        int64_t covered = 0;
        for (const ReplayRun& run : r->runs)
            covered += run.frames;
        EXPECT_EQ(covered, r->frames);
        std::string again;
        // Compares the text of two writes rather than the damaged input, because an accepted file
        // may be spelled differently from what ToText produces.
        auto back = Replay::Parse(r->ToText(), again);
        ASSERT_TRUE(back) << again;
        EXPECT_EQ(back->ToText(), r->ToText());
    }
    // Guards both directions: a parser that accepts too much fails the first bound, and one that
    // refuses everything fails the second.
    EXPECT_GT(refused, 300);
    EXPECT_GT(read, 0) << "some harmless changes (a digit of a count) must still read";
}

TEST(ReplayTest, AReplayForAnotherGameIsRefusedByName) {
    engine::Engine engine;
    engine::RegisterEngineComponents();
    SetUpGame(engine);
    ASSERT_TRUE(ConfigDataManager::LoadAllNow());
    // An empty string means the replay can be played. The fighters and the stage are looked up in
    // the loaded tables, so loading has to come before this check.
    EXPECT_EQ(CheckReplayAgainstData(Sample()), "");
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* says;
    } cases[] = {
        {"unknown fighter", [](Replay& r) { r.choice.p2 = 99000000; }, "fighter 99000000 does not exist"},
        {"unknown stage", [](Replay& r) { r.choice.stage = 999; }, "stage 999 does not exist"},
        {"other data", [](Replay& r) { r.data = "0123456789abcdef"; }, "recorded with other game data"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps one change from hiding behind the one before it.
        Replay r = Sample();
        c.change(r);
        EXPECT_NE(CheckReplayAgainstData(r).find(c.says), std::string::npos) << c.what;
    }
    // The made-up version in the table above also has 16 characters, so it is refused for its
    // value and not for its length.
    EXPECT_EQ(ReplayDataVersion().size(), 16u);
}

// The seed goes in front of the extension, and at the very end when the path has none.
TEST(ReplayTest, SeriesFilesCarryTheirSeedBeforeTheExtension) {
    EXPECT_EQ(ReplaySeriesPath("runs/fight.replay", 7), "runs/fight-7.replay");
    EXPECT_EQ(ReplaySeriesPath("fight", 12), "fight-12");
}
