// --timings through the real binary: one JSON line at exit with every figure, measured inside the process,
// and the marks in the order a player meets them. Only the shape and the order are checked: the times
// themselves depend on the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/flows/FlowRun.h"

namespace {

// The last line of the output as JSON (null when it is not).
nlohmann::json LastJson(const std::string& output) {
    std::string out = output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    const size_t nl = out.rfind('\n');
    return nlohmann::json::parse(out.substr(nl == std::string::npos ? 0 : nl + 1), nullptr, false);
}

// The game time the [Startup] line reports the menu at; negative when the line is missing.
double MenuGameMs(const std::string& output) {
    const size_t at = output.find("[Startup] main menu interactive: ");
    const size_t of = output.find(" ms of game time", at);
    if (at == std::string::npos || of == std::string::npos) return -1;
    const size_t from = output.rfind("after ", of);
    return std::stod(output.substr(from + 6, of - from - 6));
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(TimingsTest, ABootToTheMenuReportsItsMarksInOrderWithTheScriptedWaitsApart) {
    std::filesystem::remove_all(flow::Scratch("prefs")); // a first run, whatever ran before
    // The menu takes input at about step 95 headless; 200 steps reach it with room to spare.
    const flow::Run r = flow::Game("--frames 200 --timings");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = LastJson(r.output);
    ASSERT_TRUE(j.is_object()) << r.output;
    for (const char* key : {"boot_ms", "first_frame_ms", "menu_interactive_ms", "max_frame_ms", "peak_rss_mb",
                            "cover_ms", "menu_work_ms", "boot_max_frame_ms"})
        ASSERT_TRUE(j[key].is_number()) << key << " in " << j.dump();
    EXPECT_LE(j["first_frame_ms"].get<double>(), j["boot_ms"].get<double>());
    EXPECT_LT(j["boot_ms"].get<double>(), j["menu_interactive_ms"].get<double>());
    // The scripted part and the work add up to the wait (each printed to a tenth).
    EXPECT_NEAR(j["cover_ms"].get<double>() + j["menu_work_ms"].get<double>(),
                j["menu_interactive_ms"].get<double>(), 0.15);
    EXPECT_GE(j["cover_ms"].get<double>(), 0.0);
    EXPECT_LE(j["boot_max_frame_ms"].get<double>(), j["max_frame_ms"].get<double>());
    EXPECT_GE(j["max_frame_at"].get<int>(), 1);
    EXPECT_LE(j["max_frame_at"].get<int>(), 200);
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
    // No scene change after the menu: nothing to report for one.
    EXPECT_TRUE(j["change_max_frame_ms"].is_null());
    EXPECT_TRUE(j["change_max_frame_at"].is_null());
    EXPECT_EQ(Count(r.output, "[Startup] main menu interactive: "), 1) << r.output;
}

TEST(TimingsTest, AWindowedBootMeetsTheMenuOnTheHeadlessStepAndCountsAtMostThePauseAndFadesAsScripted) {
    std::filesystem::remove_all(flow::Scratch("prefs")); // a first run, whatever ran before
    // The window's loop runs several steps a frame while the managers come up, and a frame's time counts as
    // waiting only up to the game time of its scripted steps: 0.5 s of pause and two 0.3 s fades at most.
    const flow::Run r = flow::Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " VAELORIA_BINARY
                                    " --boot --frames 200 --timings --data-dir " +
                                    flow::Scratch("prefs") + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = LastJson(r.output);
    ASSERT_TRUE(j["menu_interactive_ms"].is_number()) << r.output;
    EXPECT_GT(j["cover_ms"].get<double>(), 0.0);
    EXPECT_LE(j["cover_ms"].get<double>(), 1100.1);
    EXPECT_NEAR(j["cover_ms"].get<double>() + j["menu_work_ms"].get<double>(),
                j["menu_interactive_ms"].get<double>(), 0.15);
    // Running the boot's unseen steps back to back changes no step: the menu comes at the game time of a
    // headless boot, seen at the end of a frame that may have run a few more steps (five at most).
    const double headless = MenuGameMs(flow::Game("--frames 200").output);
    EXPECT_GT(headless, 0.0);
    EXPECT_GE(MenuGameMs(r.output), headless);
    EXPECT_LE(MenuGameMs(r.output), headless + 5 * 1000.0 / 60 + 0.5);
}

TEST(TimingsTest, TheMenuPathIntoAFightReportsTheLongestFrameOfTheChange) {
    std::filesystem::remove_all(flow::Scratch("prefs")); // a first run, whatever ran before
    const flow::Run r = flow::Play(std::string(flow::TO_VERSUS_FIGHTERS_CHOSEN) + R"(tap PLAY
wait 3
)",
                                   "--demo --seed 3 --timings");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = LastJson(r.output);
    ASSERT_TRUE(j.is_object()) << r.output;
    ASSERT_TRUE(j["change_max_frame_ms"].is_number()) << j.dump();
    EXPECT_LE(j["change_max_frame_ms"].get<double>(), j["max_frame_ms"].get<double>());
    // The change happened after the boot: its longest frame ends on a later step than the menu's first.
    EXPECT_GT(j["change_max_frame_at"].get<int>(), 95);
    EXPECT_EQ(Count(r.output, "[Startup] main menu interactive: "), 1) << r.output;
}

TEST(TimingsTest, AHeadlessBattlePrintsItsResultLineThenTheTimings) {
    std::filesystem::remove_all(flow::Scratch("prefs")); // a first run, whatever ran before
    const flow::Run r = flow::Game("--battle --demo --frames 30 --timings --p1 11000000 --p2 18000000");
    const auto j = LastJson(r.output);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_TRUE(j["max_frame_ms"].is_number());
    // No menu on this path: its marks stay empty rather than made up.
    EXPECT_TRUE(j["menu_interactive_ms"].is_null());
    EXPECT_TRUE(j["menu_work_ms"].is_null());
}

} // namespace
