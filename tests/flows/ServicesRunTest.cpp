// The services in whole headless runs of the real binary: remote configuration files and the ad switch.
#include <gtest/gtest.h>

#include "FlowRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Starts the real binary headless with chosen options and judges the run by how often given
// fragments appear in its output. Scratch::Game runs the command through flow::Shell and returns a
// GameRun, which adds counting to the plain run result. Runs from one Scratch share a data folder,
// so what a run saves is there for the next.
struct GameRun : flow::Run {
    int Count(const std::string& fragment) const {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches would count
        // separately.
        for (size_t at = output.find(fragment); at != std::string::npos; at = output.find(fragment, at + 1))
            ++n;
        return n;
    }
};

struct Scratch {
    fs::path dir =
        fs::temp_directory_path() / ("vaeloria-services-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    GameRun Game(const std::string& args) const {
        GameRun r;
        // flow::Shell returns the base type, so only the base part of the GameRun is assigned.
        // Joining stderr to stdout lets one count cover both.
        static_cast<flow::Run&>(r) = flow::Shell(VAELORIA_BINARY " --headless --data-dir " +
                                                 (dir / "data").string() + " " + args + " 2>&1");
        return r;
    }
};
} // namespace

TEST(ServicesRunTest, ABadRemoteConfigurationIsOneLineNamingTheFileAndTheGameGoesOn) {
    Scratch s;
    const fs::path missing = s.dir / "missing.json";
    GameRun r = s.Game("--frames 120 --remote-config " + missing.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.Count("remote config file '" + missing.string() + "' does not exist"), 1) << r.output;
    // The boot line appearing exactly once shows that start-up went on past the bad configuration.
    EXPECT_EQ(r.Count("[Boot] TournamentManager.DoInitalize"), 1);

    const fs::path typed = s.dir / "typed.json";
    // Valid JSON with a fractional value, so the complaint must be about the type of the field and
    // not about parsing.
    std::ofstream(typed) << R"({"MaxRewardAds": 2.5})";
    r = s.Game("--frames 120 --remote-config " + typed.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.Count("[RQ_Remote] remote config file '" + typed.string() + "': \"MaxRewardAds\" is not"), 1)
        << r.output;
}

TEST(ServicesRunTest, EveryAdModeIsReachableFromTheCommandLine) {
    Scratch s;
    // With no --ads option the advert loads, and 90 frames, or 1.5 seconds, are enough for it.
    GameRun fill = s.Game("--frames 90");
    EXPECT_EQ(fill.Count("HandleRewardedAdLoaded event received"), 1) << fill.output;
    GameRun nofill = s.Game("--frames 90 --ads nofill");
    EXPECT_EQ(nofill.Count("HandleRewardedAdFailedToLoad event received with message: No fill"), 1);
    GameRun slow = s.Game("--frames 90 --ads slow");
    EXPECT_EQ(slow.Count("HandleRewardedAdLoaded"), 0) << "not loaded yet after 1.5 s";
    GameRun failShow = s.Game("--frames 200 --ads fail-show --preview-ad rewarded");
    EXPECT_EQ(failShow.Count("HandleRewardedAdFailedToShow event received with message:"), 1)
        << failShow.output;
    EXPECT_EQ(failShow.Count("preview video not watched"), 1);
    // Allowed 500 frames instead of 200, because this advert has to play to its end before it
    // counts as watched.
    GameRun watched = s.Game("--frames 500 --preview-ad rewarded");
    EXPECT_EQ(watched.Count("preview video watched"), 1) << "headless adverts close themselves when done";
    // An unknown mode must end the run with status 2.
    GameRun bad = s.Game("--ads sometimes");
    EXPECT_EQ(bad.status, 2);
}
