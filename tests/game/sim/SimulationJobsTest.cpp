// The balance tool through the real binary: spreading the battles over workers changes nothing in what is
// printed, and every line replays exactly as the same seed entered through --battle --demo. And a short soak.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The game's standard output; with `withStatus`, followed by "exit=N".
std::string Game(const std::string& args, bool withStatus = false) {
    std::string out;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " VAELORIA_BINARY " " + args +
                            " 2>/dev/null" + (withStatus ? "; echo \"exit=$?\"" : "");
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(SimulationJobsTest, WorkersPrintTheSameLinesInSeedOrderAsOneProcessAndAsASingleBattle) {
    const std::string fight = "--p1 14000000 --p2 15000000 --stage 3";
    // Battles keep the daily-reset preferences: in a folder of the test's own, never the player's.
    const auto dir = std::filesystem::temp_directory_path() / ("vaeloria_jobs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string series = "--headless --simulate 7 --seed 40 --data-dir " + dir.string() + " " + fight;
    const auto one = Lines(Game(series + " --jobs 1"));
    ASSERT_EQ(one.size(), 8u) << "seven result lines and the summary";
    EXPECT_NE(one.back().find("\"battles\":7"), std::string::npos) << one.back();
    EXPECT_EQ(Lines(Game(series + " --jobs 4")), one) << "four workers, seven battles: uneven shares";
    EXPECT_EQ(Lines(Game(series + " --jobs 12")), one) << "more workers than battles";

    // Lines 0 and 5: the first battle and one that ran on another worker than the one before it.
    for (int k : {0, 5}) {
        const auto single = Lines(Game("--headless --battle --demo --frames 100000 --data-dir " +
                                       dir.string() + " --seed " + std::to_string(40 + k) + " " + fight));
        ASSERT_EQ(single.size(), 1u);
        // Field for field, the world hash included: it covers the fight, not the UI a headless run lays out.
        EXPECT_EQ(single[0], one[size_t(k)]) << "seed " << 40 + k;
    }
    std::filesystem::remove_all(dir);
}

TEST(SimulationJobsTest, JobsOrSoakOutOfPlaceOrOutOfRangeAreRefused) {
    for (const char* args : {"--headless --jobs 2", "--headless --simulate 2 --jobs 0", "--soak 1",
                             "--headless --soak 0", "--headless --soak x", "--headless --soak 2000",
                             "--headless --simulate 2 --jobs 65", "--headless --simulate 2 --jobs x"})
        EXPECT_NE(Game(args, true).find("exit=2"), std::string::npos) << args;
}

TEST(SimulationJobsTest, AShortSoakReportsEachMinuteAndEndsFlat) {
    const auto dir = std::filesystem::temp_directory_path() / ("vaeloria_soak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto lines = Lines(Game("--headless --soak 0.05 --data-dir " + dir.string(), true));
    std::filesystem::remove_all(dir);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"minute\":1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[lines.size() - 2].find("\"flat\":true"), std::string::npos) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "exit=0");
}

} // namespace
