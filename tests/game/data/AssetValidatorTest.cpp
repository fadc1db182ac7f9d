/*
 * Runs the asset validator over the shipped data, which must give no findings, and over copies
 * with known faults, which must give the expected ones. Run() takes no arguments and reads the
 * asset root in force, so each test first sets up an AssetRootScope or AssetCopy and keeps it
 * alive during the run. Larger faults come from fixture folders or a deleted file and are compared
 * with the exact list of findings. Small ones are rows of the PLANTED table, each an edit to one
 * JSON file, and become one parameterized test apiece.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "game/data/AssetValidator.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using nlohmann::json;
using vaeloria::testing::AssetCopy;
using vaeloria::testing::AssetRootScope;
using vaeloria::testing::FixtureDir;
using vaeloria::testing::ShippedAssets;

namespace {
// Puts each finding on its own indented line, so a failure message with many of them stays
// readable.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += "\n  " + l;
    return out;
}

// Returns a reference into the stage, so a fault written through it ends up in the edited file.
json& MapInfoFields(json& stage) {
    for (json& c : stage["components"])
        if (c["type"] == "MapInfo") return c["fields"];
    // Throws so that a stage without the component stops the test with a clear reason, and not as
    // a rule that seems to find nothing.
    throw std::runtime_error("the stage has no MapInfo");
}

// Searches by the entry's "index" field, which need not equal its position in the list.
json& HitEntry(json& definition, int index) {
    for (json& h : definition["hitDataList"])
        if (h["index"] == index) return h;
    throw std::runtime_error("no hit entry " + std::to_string(index));
}
} // namespace

TEST(AssetValidatorTest, ShippedDataHasNoFindings) {
    // Reads the shipped files in place; nothing is written here, so no copy is needed.
    AssetRootScope root(ShippedAssets());
    AssetReport report = AssetValidator::Run();
    EXPECT_TRUE(report.dataErrors.empty()) << Lines(report.dataErrors);
}

TEST(AssetValidatorTest, DanglingFighterIdIsReportedForItsRecordOnly) {
    AssetCopy copy("validator-dangling");
    // Lays the fixture's tables over the copy: files the fixture holds replace their namesakes and
    // the others stay as shipped. Without overwrite_existing the copy would throw at the first
    // file already there.
    std::filesystem::copy(
        std::filesystem::path(FixtureDir("dangling_id")) / "DataTable", copy.Path("DataTable"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    AssetReport report = AssetValidator::Run();
    // The exact list shows both that the bad id is found and that it causes no further findings in
    // other records.
    EXPECT_EQ(report.dataErrors,
              (std::vector<std::string>{
                  "DataTable/ConfigChallenges.json: id 3 /enemy_id: no playable fighter 99000000"}));
}

TEST(AssetValidatorTest, MissingDefinitionIsADataErrorNotALaterAsset) {
    AssetCopy copy("validator-nodef");
    // The definition's file name is built from the fighter's config_asset, so removing this file
    // leaves a table row that points at nothing.
    std::filesystem::remove(copy.Path("CharacterInfo/sefi.json"));
    AssetReport report = AssetValidator::Run();
    EXPECT_EQ(report.dataErrors,
              (std::vector<std::string>{"DataTable/ConfigWarrior.json: config_asset 'sefi': missing file "
                                        "'CharacterInfo/sefi.json'"}));
}

TEST(AssetValidatorTest, AiTableShortOfALevelOrOutOfLevelOrderIsAnError) {
    // The bot takes the row at position level - 1: a missing or swapped row silently gives a fighter the
    // wrong personality.
    AssetCopy copy("validator-ai");
    std::filesystem::copy(
        std::filesystem::path(FixtureDir("ai_out_of_order")) / "DataTable", copy.Path("DataTable"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    AssetReport report = AssetValidator::Run();
    // Rows count from 0 and levels from 1, so the row at position 2 must have id 3 and the one at
    // position 3 id 4. The missing row is reported by the count alone.
    EXPECT_EQ(report.dataErrors, (std::vector<std::string>{
                                     "DataTable/ConfigAI.json: expected at least 15 rows, found 14",
                                     "DataTable/ConfigAI.json: row 2 /id: must be 3 (rows in level order)",
                                     "DataTable/ConfigAI.json: row 3 /id: must be 4 (rows in level order)"}));
}

// One planted fault per rule: the validator names it (the finding holds `expected`), and nothing else.
struct PlantedFault {
    // Also becomes the test's name, so it must stay unique once its spaces and signs have turned
    // into underscores.
    const char* rule;
    const char* file;
    // Edits the parsed file in place; the test writes it to the copy before the validator runs.
    std::function<void(json&)> plant;
    // Only a part of the finding has to match, so an entry can leave out the piece that depends on
    // the data, such as a row's id.
    const char* expected;
};

// Most edits go by position, such as records[0], while the expected text gives the id found there.
// Reordering shipped rows therefore means updating the entries that name them.
const PlantedFault PLANTED[] = {
    // Tables
    {"unique ids", "DataTable/ConfigWarriorPower.json",
     [](json& j) { j["records"][1]["id"] = j["records"][0]["id"]; },
     "DataTable/ConfigWarriorPower.json: row 1 /id: 3 is listed twice"},
    {"ids not negative", "DataTable/ConfigGameMode.json",
     [](json& j) {
         // Adds a copy and spoils that one, so each mode keeps its own row and the negative id is
         // the fault planted. The table ships with 5 rows, 0 to 4, which makes the new one row 5.
         j["records"].push_back(j["records"][0]);
         j["records"].back()["id"] = -2;
     },
     "DataTable/ConfigGameMode.json: row 5 /id: must not be negative"},
    {"transform forms exist", "DataTable/ConfigWarrior.json",
     [](json& j) { j["records"][0]["transformId"] = -1; },
     "DataTable/ConfigWarrior.json: id 11000000 /transformId: no fighter -1"},
    {"forms do not loop", "DataTable/ConfigWarrior.json",
     [](json& j) { j["records"][2]["transformId"] = 11000000; }, "forms turn into each other in a loop"},
    {"ai level in range", "DataTable/ConfigWarrior.json",
     [](json& j) { j["records"][0]["ai_level"] = 1000000; },
     "DataTable/ConfigWarrior.json: id 11000000 /ai_level: must be 1-15"},
    {"power rows for the level and the one above", "DataTable/ConfigWarriorPower.json",
     [](json& j) { j["records"].erase(j["records"].size() - 1); }, "/ai_level: no ConfigWarriorPower row"},
    {"price type known", "DataTable/ConfigWarrior.json", [](json& j) { j["records"][0]["price_type"] = 99; },
     "DataTable/ConfigWarrior.json: id 11000000 /price_type: unknown price type 99 (0-3)"},
    {"max_hp above zero", "DataTable/ConfigWarriorPower.json", [](json& j) { j["records"][0]["max_hp"] = 0; },
     "DataTable/ConfigWarriorPower.json: /records/0/max_hp: expected a number above 0 up to 1e+06, got 0"},
    {"AI row for every level", "DataTable/ConfigAI.json",
     [](json& j) { j["records"].erase(j["records"].size() - 1); },
     "DataTable/ConfigAI.json: expected at least 15 rows, found 14"},
    {"AI rates are percentages", "DataTable/ConfigAI.json",
     [](json& j) { j["records"][0]["melee_rate"] = 140; },
     "DataTable/ConfigAI.json: row 0: a rate outside 0-100"},
    {"AI pauses in range", "DataTable/ConfigAI.json", [](json& j) { j["records"][0]["action_delay"] = -1; },
     "DataTable/ConfigAI.json: /records/0/action_delay: expected a number from 0 to 60, got -1"},
    {"ladder stages exist", "DataTable/ConfigChallenges.json",
     [](json& j) { j["records"][0]["map_id"] = 999; },
     "DataTable/ConfigChallenges.json: id 0 /map_id: no stage 999"},
    {"ladder ids in order", "DataTable/ConfigBoss.json", [](json& j) { j["records"][1]["id"] = 7; },
     "DataTable/ConfigBoss.json: id 7: row 1 must have id 1"},
    {"stage ids in order", "DataTable/ConfigBattleMap.json", [](json& j) { j["records"][0]["id"] = 9; },
     "DataTable/ConfigBattleMap.json: id 9: row 0 must have id 1"},
    {"a row for every game mode", "DataTable/ConfigGameMode.json", [](json& j) { j["records"].erase(0); },
     "DataTable/ConfigGameMode.json: no row for mode 0"},
    {"a push row for every push type", "DataTable/ConfigPush.json", [](json& j) { j["records"].erase(0); },
     "DataTable/ConfigPush.json: no row for push type 0"},
    {"push times in range", "DataTable/ConfigPush.json", [](json& j) { j["records"][1]["pushTime"] = 1e38; },
     "DataTable/ConfigPush.json: /records/1/pushTime: expected a number from 0 to 60"},
    // Definitions
    {"ki costs in range", "CharacterInfo/kael.json", [](json& j) { j["kiBlastData"]["kiCost"] = -1e30; },
     "CharacterInfo/kael.json: /kiBlastData/kiCost: expected a number from 0 to 1000, got -1e+30"},
    {"times in range", "CharacterInfo/kael.json", [](json& j) { j["atkData"][0]["endTime"] = 1e38; },
     "CharacterInfo/kael.json: /atkData/0/endTime: expected a number from 0 to 60, got 1e+38"},
    {"attack steps end", "CharacterInfo/kael.json", [](json& j) { j["atkData"][1]["endTime"] = 0; },
     "CharacterInfo/kael.json: /atkData/1/endTime: must be positive"},
    {"counter hits not counterable", "CharacterInfo/kael.json",
     [](json& j) { HitEntry(j, 12)["canCounter"] = true; }, "must not be counterable"},
    {"hit entries the states select", "CharacterInfo/kael.json",
     [](json& j) {
         // erase() needs an iterator, while HitEntry gives a reference, so find() looks the entry
         // up again by equal value.
         j["hitDataList"].erase(std::find(j["hitDataList"].begin(), j["hitDataList"].end(), HitEntry(j, 5)));
     },
     "CharacterInfo/kael.json: /hitDataList: no hit entry with index 5"},
    {"hit enumerations known", "CharacterInfo/kael.json", [](json& j) { HitEntry(j, 1)["hitType"] = 7; },
     "/hitType: unknown hit type"},
    {"templates exist", "CharacterInfo/kael.json",
     [](json& j) { j["kiBlastData"]["projectile"]["prefab"] = "Skills/none"; },
     "CharacterInfo/kael.json: /kiBlastData/projectile/prefab: missing file 'Skills/none.json'"},
    {"templates under their folders", "CharacterInfo/kael.json",
     [](json& j) { j["kiBlastData"]["projectile"]["prefab"] = "Map/stage_canyon"; },
     "template 'Map/stage_canyon' is not under Effects/ or Skills/"},
    {"every sound played has an entry", "CharacterInfo/kael.json",
     [](json& j) { j["soundData"] = json::array(); },
     "CharacterInfo/kael.json: /soundData: no entry for sound"},
    {"sound clips exist", "CharacterInfo/kael.json",
     [](json& j) { j["soundData"][0]["clip"] = "sounds/none.wav"; },
     "CharacterInfo/kael.json: /soundData/0/clip: missing file 'sounds/none.wav'"},
    // Stages, animation sets, skins
    {"camera sizes above zero", "Map/stage_canyon.json",
     [](json& j) { MapInfoFields(j)["zoomInOrthographicSize"] = 0; },
     "Map/stage_canyon.json: MapInfo zoomInOrthographicSize 0 must be above 0"},
    {"stage limits hold a fighter", "Map/stage_canyon.json",
     [](json& j) { MapInfoFields(j)["limitMoveleft"] = 1e6; },
     "Map/stage_canyon.json: MapInfo limits cannot hold a fighter"},
    {"stages have a ground", "Map/stage_canyon.json",
     [](json& j) {
         // After an erase the next child moves into the freed place, so the index steps back to
         // look at that place again. For the first child i-- wraps below zero and ++i brings it
         // back to 0, which is well defined for size_t.
         json& kids = j["children"];
         for (size_t i = 0; i < kids.size(); ++i)
             if (kids[i].value("name", "") == "ground_collider") kids.erase(i--);
     },
     "Map/stage_canyon.json: no ground"},
    {"every fighter clip", "Animator/kael.json", [](json& j) { j["clips"].erase(1); },
     "Animator/kael.json: no clip '"},
    {"animation sets load", "Animator/kael.json", [](json& j) { j["clips"][0]["length"] = -1; },
     "Animator/kael.json: refused by the animation set loader"},
    {"skins name a rig", "Rigs/skins/kael.json", [](json& j) { j["rig"] = "nobody"; },
     "Rigs/skins/kael.json: /rig: no rig 'nobody'"},
    // Sound and music lists
    {"sound levels are numbers", "sounds/MenuSounds.json", [](json& j) { j["sounds"][0]["volume"] = "loud"; },
     "sounds/MenuSounds.json: /sounds/0/volume: expected a number"},
    {"sound levels in range", "music/Music.json", [](json& j) { j["musics"][0]["volume"] = 5; },
     "music/Music.json: /musics/0/volume: expected a number from 0 to 1, got 5"},
    {"list clips exist", "music/Music.json", [](json& j) { j["musics"][1]["clip"] = "music/none.ogg"; },
     "music/Music.json: /musics/1/clip: missing file 'music/none.ogg'"},
    {"list entries once", "sounds/MenuSounds.json", [](json& j) { j["sounds"].push_back(j["sounds"][0]); },
     "/index: listed twice"},
};

// The parameter is an index into PLANTED, which also serves to number each case's copy.
class PlantedFaultTest : public ::testing::TestWithParam<size_t> {};

TEST_P(PlantedFaultTest, TheValidatorNamesTheFault) {
    const PlantedFault& f = PLANTED[GetParam()];
    // The index gives every case a differently named copy, so no case sees another's planted
    // fault.
    AssetCopy copy(std::string("planted-") + std::to_string(GetParam()));
    copy.Edit(f.file, f.plant);
    AssetReport report = AssetValidator::Run();
    // Stops here when nothing was found, which keeps "no finding" apart from "a finding with other
    // words" below.
    ASSERT_FALSE(report.dataErrors.empty()) << f.rule << ": nothing found";
    // One match is enough, since a single edit can break more than one rule.
    const bool named =
        std::any_of(report.dataErrors.begin(), report.dataErrors.end(),
                    [&](const std::string& l) { return l.find(f.expected) != std::string::npos; });
    EXPECT_TRUE(named) << f.rule << ": expected a finding with \"" << f.expected << "\", got"
                       << Lines(report.dataErrors);
}

// The end of the range is exclusive and taken from the table, so a new row in PLANTED gets its
// test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryRule, PlantedFaultTest, ::testing::Range(size_t(0), std::size(PLANTED)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Test names may hold only letters, digits and underscores: "AI row
                             // for every level" becomes "AI_row_for_every_level". The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values.
                             std::string name = PLANTED[info.param].rule;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
