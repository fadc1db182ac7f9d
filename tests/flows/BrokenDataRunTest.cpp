// The real binary on broken game data: every fault a battle or the boot cannot live with stops the run with
// status 3, the "stopped" line and the file named, with or without --battle.
#include <gtest/gtest.h>

#include "FlowRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using RunResult = flow::Run;

// Standard error is merged into the output, so the tests can find log lines whichever stream they
// were written to.
flow::Run RunCommand(const std::string& command) {
    return flow::Shell(command + " 2>&1");
}

// A copy of the shipped assets for one test, with one file broken.
struct BrokenAssets {
    // The process id and test name keep parallel runs apart. A parameterised test's name contains
    // '/', which Flat() turns into '_' so that the path stays one folder deep.
    fs::path dir =
        fs::temp_directory_path() / ("vaeloria-broken-" + std::to_string(getpid()) + "-" +
                                     Flat(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    static std::string Flat(std::string name) {
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
    BrokenAssets() {
        // Process ids are reused, so a folder left by an earlier run is removed before copying.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(VAELORIA_SOURCE_DIR "/assets", dir / "assets", fs::copy_options::recursive);
    }
    ~BrokenAssets() {
        // The overload with an error code does not throw on a filesystem error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path Assets() const { return dir / "assets"; }
    // Only the first match is changed. The assertion catches a case whose search text has gone
    // from the shipped file, as the run would otherwise start on unbroken data.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(Assets() / file);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
        text.replace(at, from.size(), to);
        std::ofstream(Assets() / file) << text;
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(Assets() / file) << text; }
};

const std::string BATTLE = "--headless --frames 900 --battle --p1 11000000 --p2 12000000 --stage 1";
const std::string BOOT = "--headless --frames 600";

struct BrokenCase {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* named; // what the log must say
    bool bootStops;    // a table: the boot stops as well as a battle
};

// Where the old value is not known, the replacement adds a spare key to take it: "endTime": 5
// would become "endTime": 1e38, "_": 5, which is still well-formed JSON. Values such as 1e999 lie
// beyond the range of a double, while 1e38 fits and must still be refused.
const BrokenCase CASES[] = {
    {"power_1e999", "DataTable/ConfigWarriorPower.json", "\"max_hp\": 2600", "\"max_hp\": 1e999",
     "DataTable/ConfigWarriorPower.json at /records/0/max_hp", true},
    {"ai_level_too_high", "DataTable/ConfigWarrior.json", "\"ai_level\": 5", "\"ai_level\": 1000000",
     "DataTable/ConfigWarrior.json: id 11000000 /ai_level", true},
    {"duplicate_id", "DataTable/ConfigWarrior.json", "\"id\": 11100000", "\"id\": 11000000",
     "DataTable/ConfigWarrior.json: row 1 /id: 11000000 is listed twice", true},
    {"price_type_99", "DataTable/ConfigWarrior.json", "\"price_type\": 0", "\"price_type\": 99",
     "/price_type: unknown price type 99", true},
    {"kiCost_negative", "CharacterInfo/kael.json", "\"kiCost\": 6.0", "\"kiCost\": -1e30",
     "CharacterInfo/kael.json: /kiBlastData/kiCost", false},
    {"endTime_1e38", "CharacterInfo/mira.json", "\"endTime\"", "\"endTime\": 1e38, \"_\"",
     "CharacterInfo/mira.json", false},
    {"stage_minus_1e400", "Map/stage_meadow.json",
     "\"limitMoveleft\": ", "\"limitMoveleft\": -1e400, \"x\": ", "Map/stage_meadow.json", false},
    {"zoom_zero", "Map/stage_meadow.json", "\"zoomInOrthographicSize\": ",
     "\"zoomInOrthographicSize\": 0, \"x\": ", "zoomInOrthographicSize 0", false},
    {"animation_1e309", "Animator/kael.json",
     "\"length\":", "\"length\": 1e309, \"x\":", "Animator/kael.json", false},
    {"broken_effect_template", "Effects/hit_spark.json", "{", "{\"colour\": 3, ", "Effects/hit_spark.json",
     false},
};

// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenDataRunTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDataRunTest, StopsWithStatus3AndNamesTheFile) {
    const BrokenCase& c = GetParam();
    BrokenAssets a;
    a.Replace(c.file, c.from, c.to);
    // Preferences go inside the temporary folder, so a run does not touch the user's own and they
    // are deleted along with it.
    const std::string prefs = " --data-dir " + (a.dir / "prefs").string();
    std::vector<std::string> runs = {BATTLE};
    // Faults outside the tables are tried with a battle only; nothing is claimed here about how a
    // plain boot treats them.
    if (c.bootStops) runs.push_back(BOOT);
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        RunResult r = RunCommand(std::string(VAELORIA_BINARY) + " --assets " + a.Assets().string() + prefs +
                                 " " + args);
        EXPECT_EQ(r.status, 3) << r.output;
        EXPECT_NE(r.output.find("vaeloria: stopped: game data could not be loaded"), std::string::npos)
            << r.output;
        // The status and the general line are the same for each fault, so this search is what ties
        // the stop to the file that was broken.
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
    }
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryFault, BrokenDataRunTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AssetsFolderTest, AssetsBesideTheProgramAreReadWhenNoneIsNamed) {
    // A hard link keeps the program's own path, so it looks beside the link, not the build folder.
    BrokenAssets a;
    // The copy beside the program is broken on purpose: a stop with status 3 then proves that this
    // folder was the one read.
    a.Replace("DataTable/ConfigWarriorPower.json", "\"max_hp\": 2600", "\"max_hp\": 1e999");
    const fs::path program = a.dir / "vaeloria";
    std::error_code ec;
    fs::create_hard_link(VAELORIA_BINARY, program, ec);
    // A hard link cannot cross filesystems, so a plain copy is the fallback; it reuses ec, and the
    // assertion judges the last attempt.
    if (ec) fs::copy_file(VAELORIA_BINARY, program, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string prefs = " --data-dir " + (a.dir / "prefs").string();
    // The variable is removed from the environment first, as an inherited value would take
    // precedence over the folder beside the program.
    RunResult beside = RunCommand("env -u VAELORIA_ASSETS " + program.string() + prefs + " " + BOOT);
    EXPECT_EQ(beside.status, 3) << beside.output;
    EXPECT_NE(beside.output.find("ConfigWarriorPower.json at /records/0/max_hp"), std::string::npos)
        << beside.output;

    // The environment and then --assets come before the folder beside the program.
    RunResult env =
        RunCommand("VAELORIA_ASSETS=" VAELORIA_SOURCE_DIR "/assets " + program.string() + prefs + " " + BOOT);
    // The folder beside the program is still broken, so a normal exit shows that the variable's
    // intact folder was used instead.
    EXPECT_EQ(env.status, 0) << env.output;
    // Now the variable names the broken copy and the flag the intact one, so status 0 is possible
    // only if the flag wins.
    RunResult flag = RunCommand("VAELORIA_ASSETS=" + a.Assets().string() + " " + program.string() +
                                " --assets " VAELORIA_SOURCE_DIR "/assets" + prefs + " " + BOOT);
    EXPECT_EQ(flag.status, 0) << flag.output;
}

// A wrong path on the command line ends with status 2, distinct from the 3 used for data that was
// found but could not be loaded.
TEST(AssetsFolderTest, AnAssetsFolderThatDoesNotExistIsABadArgument) {
    RunResult r =
        RunCommand(std::string(VAELORIA_BINARY) + " --assets /no/such/folder --headless --frames 10");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--assets: no folder '/no/such/folder'"), std::string::npos) << r.output;
}
} // namespace
