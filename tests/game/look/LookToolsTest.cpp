// The viewer and contact sheet run under Xvfb by hand; with VAELORIA_LOOK_SHEETS=<folder> set, this test
// writes the contact sheets of three fighters (one per build) there, so they can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/fighter/look/ContactSheet.h"
#include "game/fighter/look/FighterLook.h"
#include "game/fighter/look/FighterViewer.h"

namespace {

TEST(LookTools, ContactSheetsOnRequest) {
    const char* folder = std::getenv("VAELORIA_LOOK_SHEETS");
    if (!folder) GTEST_SKIP() << "set VAELORIA_LOOK_SHEETS=<folder> to render the contact sheets";
    std::filesystem::create_directories(folder);
    const char* ids = std::getenv("VAELORIA_LOOK_IDS");
    std::vector<int> fighters = {11000000, 13000000, 18000000};
    if (ids) {
        fighters.clear();
        for (const char* p = ids; *p;) {
            char* end = nullptr;
            long v = std::strtol(p, &end, 10);
            if (end == p) break;
            fighters.push_back(int(v));
            p = *end ? end + 1 : end;
        }
    }
    for (int id : fighters) {
        std::string path = std::string(folder) + "/" + vaeloria::FighterConfigAsset(id) + ".png";
        EXPECT_EQ(vaeloria::RenderContactSheet(path, id), 0) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

} // namespace

namespace {

// With VAELORIA_VIEWER_SHOT=<png> set, the viewer plays a second of a blow and writes what its window shows.
TEST(LookTools, ViewerScreenshotOnRequest) {
    if (!std::getenv("VAELORIA_VIEWER_SHOT"))
        GTEST_SKIP() << "set VAELORIA_VIEWER_SHOT=<png> to run the viewer";
    EXPECT_EQ(vaeloria::RunFighterViewer(
                  std::getenv("VAELORIA_VIEWER_ID") ? std::atoi(std::getenv("VAELORIA_VIEWER_ID")) : 15100000,
                  "Atk_Super"),
              0);
    EXPECT_TRUE(std::filesystem::exists(std::getenv("VAELORIA_VIEWER_SHOT")));
    EXPECT_EQ(vaeloria::RunFighterViewer(1234, ""), 1); // unknown form
}

} // namespace
