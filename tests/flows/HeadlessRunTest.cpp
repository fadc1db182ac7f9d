// Whole-program runs of the real binary, headless.
#include <gtest/gtest.h>

#include "FlowRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
using RunResult = flow::Run;

// env goes in front of the command as NAME=value pairs, which the shell sets for that one run
// only; stderr is merged in so that error messages can be searched too.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    return flow::Shell(env + " " VAELORIA_BINARY " " + args + " 2>&1");
}

// A scratch copy of the shipped assets that a test may break.
struct ScratchAssets {
    // The seed and test name keep the copies of different tests apart. As a member initialiser
    // this runs before the constructor body, which copies into dir.
    fs::path dir = fs::temp_directory_path() /
                   ("vaeloria-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Without an overwrite option fs::copy throws on a file that already exists, so dir must not
    // hold an earlier copy.
    ScratchAssets() { fs::copy(VAELORIA_SOURCE_DIR "/assets", dir, fs::copy_options::recursive); }
    ~ScratchAssets() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the game starts.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }
    std::string Env() const { return "VAELORIA_ASSETS=" + dir.string(); }
};

std::string DataDir() {
    return (fs::temp_directory_path() / "vaeloria-flow-prefs").string();
}
} // namespace

TEST(HeadlessRunTest, BootRunsEveryStepOnceInOrder) {
    auto r = RunGame("--headless --frames 120 --data-dir " + DataDir());
    EXPECT_EQ(r.status, 0) << r.output;
    const char* steps[] = {"ViewManager.DoInitalize",
                           "DialogManager.DoInitalize",
                           "ConfigDataManager.ProgressLoadConfig",
                           "DataManager.DoInitalize",
                           "GameManager.DoInitalize",
                           "TournamentManager.DoInitalize",
                           "loadMainMenu.ShowBackground(MainScene)"};
    size_t at = 0;
    for (const char* step : steps) {
        // The search starts at the previous step's position, so a step logged only before its
        // predecessor is not found and fails the assert. The second search, from found + 1,
        // catches a repeat later in the output.
        size_t found = r.output.find(std::string("[Boot] ") + step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order:\n" << r.output;
        EXPECT_EQ(r.output.find(std::string("[Boot] ") + step, found + 1), std::string::npos)
            << step << " twice";
        at = found;
    }
}

TEST(HeadlessRunTest, MalformedTableStopsTheBootWithTheFileNamed) {
    ScratchAssets assets;
    assets.Write("DataTable/ConfigBoss.json", "{\"primaryKeyName\": \"id\", \"records\": [ {\"id\": 0, ");
    auto r = RunGame("--headless --frames 120 --data-dir " + DataDir(), assets.Env());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("DataTable/ConfigBoss.json"), std::string::npos) << r.output;
    // The table step is logged as ConfigDataManager.ProgressLoadConfig, which does not contain
    // this text, so it cannot match here.
    EXPECT_EQ(r.output.find("DataManager.DoInitalize"), std::string::npos) << "nothing after the tables runs";
}

TEST(HeadlessRunTest, BadTemplateStopsTheRunWithFileAndPointer) {
    ScratchAssets assets;
    // This is well-formed JSON, so the run has to stop on its content; the pointer
    // /components/0/fields names the first component's fields object.
    assets.Write("Effects/sandbox_spark.json",
                 R"({"name": "s", "components": [{"type": "SpriteRenderer", "fields": {"sprit": "x"}}]})");
    auto r = RunGame("--headless --sandbox --frames 10 --data-dir " + DataDir(), assets.Env());
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("Effects/sandbox_spark.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/components/0/fields"), std::string::npos) << r.output;
}

TEST(HeadlessRunTest, BadArgumentsExitWithUsage) {
    auto r = RunGame("--frames many");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

TEST(HeadlessRunTest, BattleReportsOneJsonLineAndReplaysExactly) {
    auto a = RunGame(
        "--headless --battle --p1 11000000 --p2 15000000 --stage 2 --frames 400 --seed 7 --data-dir " +
        DataDir());
    auto b = RunGame(
        "--headless --battle --p1 11000000 --p2 15000000 --stage 2 --frames 400 --seed 7 --data-dir " +
        DataDir());
    EXPECT_EQ(a.status, 0) << a.output;
    size_t at = a.output.find("{\"result\":");
    ASSERT_NE(at, std::string::npos) << a.output;
    // Cuts from the opening brace up to, but not including, the newline: a match at 100 with the
    // newline at 180 gives 80 characters.
    std::string line = a.output.substr(at, a.output.find('\n', at) - at);
    EXPECT_NE(line.find("\"frames\":"), std::string::npos);
    EXPECT_NE(line.find("\"state_hash\":"), std::string::npos);
    // Finding the whole line in b compares the result, frame count and hash at once.
    EXPECT_NE(b.output.find(line), std::string::npos) << "same seed, same battle";
}

TEST(HeadlessRunTest, UnknownFighterPrintsTheValidIds) {
    auto r = RunGame("--headless --battle --p1 123 --frames 10 --data-dir " + DataDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown fighter id 123"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("11000000 (Kael Storm)"), std::string::npos) << r.output;
}

// The balance tool plays battles that are not the player's: without --data-dir the player's own folder
// (where SDL keeps the save) must not gain or change a file.
TEST(HeadlessRunTest, ASimulationLeavesThePlayersOwnSaveFolderAlone) {
    fs::path home = fs::temp_directory_path() /
                    ("vaeloria-simhome-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The name varies only with the seed, so files left by an earlier run would count as written
    // by this one.
    fs::remove_all(home);
    fs::create_directories(home);
    // SDL on Linux looks at XDG_DATA_HOME before HOME, so both point into the scratch home.
    auto r = RunGame("--headless --simulate 1 --p1 11000000 --p2 15000000 --stage 2 --seed 3",
                     "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\"state_hash\":"), std::string::npos) << r.output;
    std::vector<std::string> written;
    for (auto& e : fs::recursive_directory_iterator(home))
        if (e.is_regular_file()) written.push_back(e.path().string());
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(written.empty()) << "first file written: " << written.front();
    fs::remove_all(home);
}
