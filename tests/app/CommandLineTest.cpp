/*
 * Feeds argument lists to CommandLine::Parse and checks both outcomes. Accepted input gives a
 * result that tests true and holds the parsed fields; rejected input gives one that tests false
 * and leaves an explanation in the error string passed by the caller. The lists carry no program
 * name, so their first element is already an option. Rejections are kept in a table that names a
 * fragment of each message, so the wording around a fragment may change freely.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using vaeloria::CommandLine;

TEST(CommandLineTest, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/x",
                                  "--assets", "/opt/data", "--window", "1920x1080"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_TRUE(cl->seedGiven);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->assetsDir, "/opt/data");
    EXPECT_EQ(cl->windowWidth, 1920);
    EXPECT_EQ(cl->windowHeight, 1080);
    auto battle = CommandLine::Parse({"--battle", "--p1", "11000000", "--p2", "12000000", "--stage", "3",
                                      "--mode", "boss", "--diff", "hard", "--demo"},
                                     error);
    ASSERT_TRUE(battle) << error;
    EXPECT_TRUE(battle->battle && battle->demo);
    EXPECT_EQ(battle->p1, 11000000);
    EXPECT_EQ(battle->p2, 12000000);
    EXPECT_EQ(battle->stage, 3);
    EXPECT_EQ(battle->mode, "boss");
    EXPECT_EQ(battle->diff, "hard");
    // No --battle is passed, yet battle is expected to be true, because --simulate implies it.
    // --headless has to come along: the rejection table has --simulate 5 refused without it.
    auto sim =
        CommandLine::Parse({"--headless", "--simulate", "50", "--p1-level", "1", "--level", "15"}, error);
    ASSERT_TRUE(sim) << error;
    EXPECT_TRUE(sim->battle) << "a simulation is a series of battles";
    EXPECT_EQ(sim->simulate, 50);
    EXPECT_EQ(sim->p1Level, 1);
    EXPECT_EQ(sim->level, 15);
    // This list has no --headless because a screenshot needs a renderer; the two together are
    // rejected.
    auto shot = CommandLine::Parse({"--screenshot", "a.png", "--at-frame", "30"}, error);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->screenshotPath, "a.png");
    EXPECT_EQ(shot->atFrame, 30);
}

TEST(CommandLineTest, ServiceSwitches) {
    std::string error;
    auto none = CommandLine::Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->ads, "fill");
    for (const char* mode : {"fill", "nofill", "fail-show", "slow"}) {
        auto cl = CommandLine::Parse({"--ads", mode}, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->ads, mode);
    }
    auto cl = CommandLine::Parse(
        {"--remote-config", "rc.json", "--notification", "C5", "--dev-mode", "--preview-ad", "rewarded"},
        error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->remoteConfig, "rc.json");
    EXPECT_EQ(cl->notification, "C5");
    EXPECT_TRUE(cl->devMode);
    EXPECT_EQ(cl->previewAd, "rewarded");
}

TEST(CommandLineTest, BadArgumentsSayWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Where a number is refused, the fragment tells which check did it: --frames -3 fails as a
    // whole number, while --at-frame 0 is one and fails the range. --window 10x10 has the right
    // shape but gets the same message as 1280.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--assets", ""}, "expects a folder"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--seed", "x1"}, "whole number"},
        {{"--window", "1280"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "WIDTHxHEIGHT"},
        {{"--at-frame", "0"}, ">= 1"},
        {{"--bogus"}, "unknown option"},
        {{"stray"}, "unexpected argument"},
        {{"--headless", "--screenshot", "a.png"}, "needs a renderer"},
        {{"--p1", "x"}, "expects an id"},
        {{"--stage", "0"}, "expects an id"},
        {{"--mode", "arcade"}, "--mode expects"},
        {{"--diff", "brutal"}, "--diff expects"},
        {{"--level", "0"}, "from 1 to 15"},
        {{"--level", "16"}, "from 1 to 15"},
        {{"--p1-level", "x"}, "from 1 to 15"},
        {{"--headless", "--simulate", "0"}, ">= 1"},
        {{"--simulate", "5"}, "add --headless"},
        {{"--ads", "always"}, "--ads expects fill, nofill, fail-show or slow"},
        {{"--preview-ad", "popup"}, "--preview-ad expects"},
        {{"--remote-config"}, "needs a value"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps an earlier row's message from satisfying this row's
        // search.
        std::string error;
        // Each row needs at least one argument, since the failure text reads args[0].
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}
