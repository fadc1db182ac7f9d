// Replays through the real binary: battles recorded by the balance tool and by a windowed run played with
// keys come out of a fresh process's playback with the same result line, state hash included; files that
// cannot be played are refused with one line and status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Replay.h"

namespace fs = std::filesystem;

namespace {
// Battles are recorded by one run of the game binary and played back by another, so the result
// line compared at the end can only come from the replay file. RunGame starts the binary through
// the shell and gathers stdout, stderr and exit status into a RunResult; Lines cuts that text up
// for exact comparison. Scratch gives a test its own folder for scripts, recordings and data
// folders, and deletes it at the end. The recording run has to succeed first, which is why its
// status is asserted before any playback is judged.
struct RunResult {
    // Stays -1 when the shell cannot be started, a value that matches neither the 0 nor the 2 the
    // tests expect.
    int status = -1;
    std::string out, err;
};

// Runs the game; stdout and stderr apart (stderr through a file beside the scratch folder).
RunResult RunGame(const std::string& args, const fs::path& errFile, const std::string& env = "") {
    // The environment text goes in front of the command, so the shell sets it for that one run and
    // not for the test process. VAELORIA_BINARY is a string literal joined to its neighbours by
    // the preprocessor.
    std::string cmd = env + " " VAELORIA_BINARY " " + args + " 2>" + errFile.string();
    RunResult r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // fread returns 0 once the game has closed its end of the pipe. The output has to be
        // drained before pclose, because a child blocked on a full pipe would never exit.
        while (size_t n = fread(buf, 1, sizeof buf, p))
            r.out.append(buf, n);
        // pclose waits for the child and returns a raw wait status, whose exit code is only
        // meaningful after a normal exit. Anything else becomes -1.
        int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Read only after pclose has returned, when the run is over and its error file is complete.
    std::ifstream f(errFile);
    std::stringstream ss;
    ss << f.rdbuf();
    r.err = ss.str();
    return r;
}

// Blank lines are dropped, so "a\n\nb\n" gives two entries and a trailing newline adds none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

struct Scratch {
    // The process id and the test name keep tests that run side by side out of each other's
    // folders. The name exists only while a test is running, so a Scratch has to be created inside
    // a test body.
    fs::path dir =
        fs::temp_directory_path() / ("vaeloria-replay-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        // With an error code, remove_all reports a failed deletion here instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Builds the path and creates nothing. Giving each run its own name keeps the save and
    // settings of one run from influencing another.
    std::string DataDir(const std::string& name) const { return (dir / ("prefs-" + name)).string(); }
};

// Short fights: a strong autopilot against a weak opponent.
const std::string FIGHT = "--p1 11000000 --p2 18000000 --stage 3 --p1-level 15 --level 1";
} // namespace

TEST(ReplayRunTest, TwentySimulatedBattlesReplayInFreshProcessesToTheSameLine) {
    Scratch s;
    // One --record name serves all twenty battles: fight.replay becomes fight-1.replay to
    // fight-20.replay, numbered by seed. The printed lines must come out in seed order even though
    // four jobs share the work.
    auto sim = RunGame("--headless --simulate 20 --jobs 4 " + FIGHT + " --record " +
                           (s.dir / "fight.replay").string() + " --data-dir " + s.DataDir("sim"),
                       s.dir / "sim.err");
    ASSERT_EQ(sim.status, 0) << sim.err;
    std::vector<std::string> lines = Lines(sim.out);
    ASSERT_EQ(lines.size(), 21u) << sim.out; // 20 battles and the summary

    // Each file in its own process, four at a time.
    std::vector<std::future<RunResult>> replays;
    // The tasks hold the scratch folder by reference. Futures from std::async wait in their
    // destructors, and the vector is declared after the folder, so the folder outlives every task
    // even if the test leaves early.
    for (int seed = 1; seed <= 20; ++seed)
        replays.push_back(std::async(std::launch::async, [&s, seed] {
            // The seed goes into the data folder and error file names too, so parallel playbacks
            // do not write over each other.
            std::string n = std::to_string(seed);
            return RunGame("--headless --replay " + (s.dir / ("fight-" + n + ".replay")).string() +
                               " --data-dir " + s.DataDir("replay" + n),
                           s.dir / ("replay" + n + ".err"));
        }));
    for (int seed = 1; seed <= 20; ++seed) {
        // get() waits for that one playback, so results are checked in seed order whichever
        // finishes first. Seed 1 belongs to lines[0] and seed 20 to lines[19]; the summary in
        // lines[20] is not compared.
        RunResult r = replays[size_t(seed - 1)].get();
        EXPECT_EQ(r.status, 0) << "seed " << seed << ": " << r.err;
        // Comparing with a list of one line also proves that the playback printed nothing else on
        // stdout.
        EXPECT_EQ(Lines(r.out), std::vector<std::string>{lines[size_t(seed - 1)]}) << "seed " << seed;
    }
}

TEST(ReplayRunTest, AWindowedBattlePlayedWithKeysReplaysHeadlessToTheSameLine) {
    Scratch s;
    // Attacks, ki blasts and a dash by key once the fight is on; the run ends with the script.
    fs::path script = s.dir / "keys.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(script) << "wait 4.5\nkey J\nwait 0.2\nkey J\nwait 0.2\nkey J\nwait 0.3\nkey K\nwait 0.4\n"
                             "key L\nwait 0.3\nkey J\nwait 0.2\nkey J\nwait 0.6\nkey K\nwait 0.5\n";
    fs::path tape = s.dir / "window.replay";
    // This run has no --headless: it takes the windowed path, and SDL's dummy video driver lets it
    // do so on a machine without a display.
    auto rec = RunGame("--battle " + FIGHT + " --window 640x360 --input-script " + script.string() +
                           " --record " + tape.string() + " --data-dir " + s.DataDir("window"),
                       s.dir / "window.err", "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(rec.status, 0) << rec.err;
    std::string error;
    // The file is read with the game's own loader, both to look at the recorded input and to get
    // the expected result line, which is stored in the recording.
    auto replay = vaeloria::Replay::Load(tape.string(), error);
    ASSERT_TRUE(replay) << error;
    int presses = 0;
    for (const auto& run : replay->runs)
        if (run.input.buttons != 0) ++presses;
    // The script has eight key lines. Asking for five runs with a button down leaves room for
    // three that show up as no run of their own, yet fails if input never reached the recording.
    EXPECT_GE(presses, 5) << "the keys reached the fighter";
    // The stored line is the expected value below, so an empty one would leave nothing to compare
    // with.
    ASSERT_FALSE(replay->result.empty());

    auto play = RunGame("--headless --replay " + tape.string() + " --data-dir " + s.DataDir("play"),
                        s.dir / "play.err");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(Lines(play.out), std::vector<std::string>{replay->result});
}

TEST(ReplayRunTest, ABattlePausedOnThePausePageReplaysWithItsPausesToTheSameLine) {
    Scratch s;
    fs::path script = s.dir / "pauses.txt";
    // Two pauses of different length, about two seconds and one second, with three seconds of
    // fighting between them.
    std::ofstream(script)
        << "wait 12\ntap pauseBtn\nexpect PauseView\nwait 2\ntap RESUME\nwait 3\ntap pauseBtn\n"
           "wait 1\ntap RESUME\nwait 4\n";
    fs::path tape = s.dir / "paused.replay";
    auto rec = RunGame("--headless --battle --demo " + FIGHT + " --input-script " + script.string() +
                           " --record " + tape.string() + " --data-dir " + s.DataDir("paused"),
                       s.dir / "paused.err");
    ASSERT_EQ(rec.status, 0) << rec.err;
    std::string error;
    auto replay = vaeloria::Replay::Load(tape.string(), error);
    ASSERT_TRUE(replay) << error;
    // Asserted rather than expected, because the next check indexes the first two entries.
    ASSERT_EQ(replay->pauses.size(), 4u) << "two pauses and two resumes";
    // Entries 0 and 1 are the first pause and its resume. At 60 frames a second the two-second
    // wait is about 120 frames, so a gap above 100 shows that frames spent on the pause page are
    // counted.
    EXPECT_GT(replay->pauses[1].frame - replay->pauses[0].frame, 100) << "two seconds on the pause page";

    auto play = RunGame("--headless --replay " + tape.string(), s.dir / "play.err");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(Lines(play.out), std::vector<std::string>{replay->result});
}

TEST(ReplayRunTest, FilesThatCannotBePlayedAreRefusedWithOneLineAndStatusTwo) {
    Scratch s;
    fs::path good = s.dir / "good.replay";
    // One good recording, cut at 400 frames, is the source of most of the bad files below. Each
    // differs from it in a single way, so the refusal can be put down to that change.
    auto rec = RunGame("--headless --battle --demo " + FIGHT + " --frames 400 --record " + good.string() +
                           " --data-dir " + s.DataDir("rec"),
                       s.dir / "rec.err");
    ASSERT_EQ(rec.status, 0) << rec.err;
    std::ifstream in(good);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    // Replaces only the first match. If the text is not found, the good recording comes back
    // unchanged, and that case then fails on the status check instead of passing by accident.
    auto with = [&text](const std::string& from, const std::string& to) {
        std::string t = text;
        size_t at = t.find(from);
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The name also serves as file name and data folder name, and says is a fragment the refusal
    // must contain. The random case passes its length explicitly because its bytes include a zero,
    // where a plain C string would end.
    struct Case {
        const char* name;
        std::string content; // empty: no file at all
        const char* says;
    } cases[] = {
        {"missing", "", "no replay file"},
        {"truncated", text.substr(0, text.size() / 3), "not a replay file"},
        {"random", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xde\xad\xbe\xef", 12), "not a replay file"},
        {"version", with("\"version\":1", "\"version\":3"), "format version 3"},
        {"fighter", with("\"p2\":18000000", "\"p2\":77000000"), "fighter 77000000 does not exist"},
        {"stage", with("\"stage\":3", "\"stage\":404"), "stage 404 does not exist"},
        {"data", with("\"data\":\"", "\"data\":\"0"), "recorded with other game data"},
    };
    for (const Case& c : cases) {
        fs::path file = s.dir / (std::string(c.name) + ".replay");
        // Binary mode writes the bytes exactly as given, and the temporary stream closes the file
        // before the game starts.
        if (!c.content.empty()) std::ofstream(file, std::ios::binary) << c.content;
        auto r = RunGame("--headless --replay " + file.string() + " --data-dir " + s.DataDir(c.name),
                         s.dir / (std::string(c.name) + ".err"));
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        // Empty stdout shows that the file was turned down before a battle could print a result.
        EXPECT_TRUE(r.out.empty()) << c.name << ": nothing ran";
        std::vector<std::string> said;
        // rfind with position 0 matches only at the start of the line. Other log output on stderr
        // is therefore ignored, and only the game's own "vaeloria:" messages are counted.
        for (const std::string& l : Lines(r.err))
            if (l.rfind("vaeloria:", 0) == 0) said.push_back(l);
        ASSERT_EQ(said.size(), 1u) << c.name << ": " << r.err;
        EXPECT_NE(said[0].find(c.says), std::string::npos) << c.name << ": " << said[0];
    }
}

TEST(ReplayRunTest, ARecordingThatCannotBeWrittenIsRefusedBeforeTheBattle) {
    Scratch s;
    // A regular file stands where the recording's parent folder would be, so the path cannot be
    // opened whatever rights the user running the tests has.
    fs::path blocker = s.dir / "file";
    std::ofstream(blocker) << "x";
    auto r = RunGame("--headless --battle --demo " + FIGHT + " --record " +
                         (blocker / "fight.replay").string() + " --data-dir " + s.DataDir("blocked"),
                     s.dir / "blocked.err");
    EXPECT_EQ(r.status, 2);
    // The message has to name the option, so that the user knows which argument was refused.
    EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST(ReplayRunTest, TheResultPageKeepsTheBattleInTheReplayListAndItPlaysBack) {
    Scratch s;
    fs::path script = s.dir / "reward.txt";
    // The 70 seconds must cover the whole fight, because the next step expects the reward page at
    // once.
    std::ofstream(script) << "wait 70\nexpect RewardView\ntap SAVE REPLAY\nwait 0.5\n";
    std::string prefs = s.DataDir("player");
    auto run = RunGame("--headless --battle --demo " + FIGHT + " --input-script " + script.string() +
                           " --data-dir " + prefs,
                       s.dir / "reward.err");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> kept;
    // If the game never made the replays folder, the iterator throws and the test fails here.
    for (const auto& e : fs::directory_iterator(fs::path(prefs) / "replays"))
        kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".replay");

    // Played back with a different data folder, so the file has to work without the player's save.
    auto play = RunGame("--headless --replay " + kept[0].string() + " --data-dir " + s.DataDir("watch"),
                        s.dir / "watch.err");
    EXPECT_EQ(play.status, 0) << play.err;
    ASSERT_EQ(Lines(play.out).size(), 1u) << play.out;
    // No result line was captured from the recorded run, so the check is on the winner instead of
    // the whole line.
    EXPECT_NE(play.out.find("\"winner\":\"player\""), std::string::npos) << play.out;
}

// The pools a fight takes its effects from keep what an earlier battle of the run left in them, in another
// order: the second fight of a run must still play back to its own line.
TEST(ReplayRunTest, TheSecondFightOfARunKeptFromTheResultPagePlaysBackToItsLine) {
    Scratch s;
    fs::path script = s.dir / "two.txt";
    // The first fight is claimed without saving, which leads back to the versus page with the
    // first fighter still chosen. SAVE REPLAY is tapped only after the second fight, so the single
    // file found later is the second fight's.
    std::ofstream(script)
        << "expect MenuView\ntap VERSUS\ntap ORRIN STONE\ntap NEXT\ntap MIRA VALE\ntap PLAY\n"
           "wait 300\nexpect RewardView\ntap CLAIM\nexpect VersusView\n"
           "tap NEXT\ntap MIRA VALE\ntap PLAY\nwait 300\nexpect RewardView\n"
           "tap SAVE REPLAY\nwait 0.5\n";
    std::string prefs = s.DataDir("player");
    // There is no --battle here: the run starts at the menu, so that both fights happen in one
    // process.
    auto run = RunGame("--headless --demo --p1-level 15 --seed 3 --input-script " + script.string() +
                           " --data-dir " + prefs,
                       s.dir / "two.err");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(fs::path(prefs) / "replays"))
        kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    auto play = RunGame("--headless --replay " + kept[0].string() + " --data-dir " + s.DataDir("watch"),
                        s.dir / "watch.err");
    EXPECT_EQ(play.status, 0) << play.err;
    // A playback that ends differently says so on stderr, so the message is looked for as well as
    // the status.
    EXPECT_EQ(play.err.find("did not end as recorded"), std::string::npos) << play.err;
}
