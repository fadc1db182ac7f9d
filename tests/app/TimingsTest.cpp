// --timings through the real binary: one JSON line at exit with every figure, measured inside the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string LastLine(const std::string& args) {
    std::string out;
    const std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " VAELORIA_BINARY " " + args + " 2>/dev/null";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
}

TEST(TimingsTest, AHeadlessBootPrintsEveryFigureAsOneJsonLineAtExit) {
    const auto j = nlohmann::json::parse(LastLine("--headless --frames 120 --timings"), nullptr, false);
    ASSERT_TRUE(j.is_object());
    for (const char* key : {"boot_ms", "first_frame_ms", "max_frame_ms", "peak_rss_mb", "cover_ms"})
        EXPECT_TRUE(j[key].is_number()) << key;
    EXPECT_TRUE(j.contains("menu_interactive_ms")) << "null while no menu frame was shown";
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
    EXPECT_GE(j["max_frame_at"].get<int>(), 1);
    EXPECT_LE(j["max_frame_at"].get<int>(), 120);
    EXPECT_LE(j["boot_ms"].get<double>(), 60000.0);

    // A battle run prints its result line first, then the timings.
    const auto battle = nlohmann::json::parse(
        LastLine("--headless --battle --demo --frames 30 --timings --p1 11000000 --p2 18000000"), nullptr,
        false);
    ASSERT_TRUE(battle.is_object());
    EXPECT_TRUE(battle.contains("max_frame_ms"));
}

} // namespace
