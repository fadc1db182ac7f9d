/*
 * Checks how fighter definitions are read from JSON and how animation clip names become integer
 * identifiers. LoadCharacterInfo is exercised from asset name to finished record, with its
 * failures read from the captured log, while ParseCharacterInfo is handed documents altered in
 * memory so that its bare error text can be compared. A scope object selects the asset root and
 * has to exist before a load, because asset names are resolved against it. The animation test
 * needs no assets.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/data/AnimationIndex.h"
#include "game/data/CharacterInfoLoader.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using vaeloria::testing::AssetRootScope;
using vaeloria::testing::FixtureDir;
using vaeloria::testing::ShippedAssets;

TEST(CharacterInfoLoaderTest, ShippedKaelLoadsEveryNestedRecord) {
    AssetRootScope root(ShippedAssets());
    auto kael = LoadCharacterInfo("kael");
    ASSERT_NE(kael, nullptr);
    engine::Color outline;
    ASSERT_TRUE(engine::Color::FromHex("#5fd3ff", outline));
    EXPECT_EQ(kael->outlineColor, outline);
    EXPECT_EQ(kael->SpecialSkillType, SpecialSkillType::Normal);
    // The count is asserted, not just expected, because the next lines index into the list and a
    // shorter one would be read past its end.
    ASSERT_EQ(kael->atkData.size(), 4u);
    EXPECT_FLOAT_EQ(kael->atkData[0].endTime, 0.34f);
    EXPECT_TRUE(kael->atkData[2].needDash);
    EXPECT_EQ(kael->atkData[2].dashDirection, Direction::RIGHT_UP);
    EXPECT_EQ(kael->counterStateData.size(), 2u);
    EXPECT_EQ(kael->counterStateData[1].particleFx.at(0).zAngle, 45.0f);
    EXPECT_EQ(kael->kiBlastData.projectile.prefab, "Skills/ki_blast");
    EXPECT_EQ(kael->kiBlastData.projectile.offset, engine::Vector3(28, 6, 0));
    EXPECT_EQ(kael->specialSkillData.projectile.size(), 1u);
    EXPECT_TRUE(kael->specialSkillData.needActiveSkill);
    EXPECT_TRUE(kael->superAtkData.projectile.prefab.empty()) << "optional strong-attack shot left out";
    EXPECT_EQ(kael->effectData.auraBackPrefab.offset, engine::Vector3(0, 0, 1));
    // Finding the entry is recorded separately, since the check on hitFx sits inside the loop and
    // would pass unnoticed if no entry had this index.
    bool hasBeamContact = false;
    for (const auto& h : kael->hitDataList)
        if (h.index == HitDataIndexName::KI_BEAM_CONTACT) {
            hasBeamContact = true;
            EXPECT_TRUE(h.hitFx.empty());
        }
    EXPECT_TRUE(hasBeamContact);

    // The other forms of every special type load too.
    for (const char* asset : {"orrin", "brakk_titan", "zephyra", "veil"})
        EXPECT_NE(LoadCharacterInfo(asset), nullptr) << asset;
}

// Two loads fail for different reasons, a wrong type inside a file and a file that does not exist,
// and each must return null and log exactly one line. The caller passes a bare name, but the line
// gives the folder and extension too, so the faulty file can be found from the log alone.
TEST(CharacterInfoLoaderTest, BadDefinitionLogsOneLineWithFileAndField) {
    AssetRootScope root(FixtureDir("broken"));
    engine::LogCapture log;
    EXPECT_EQ(LoadCharacterInfo("kael_broken"), nullptr);
    EXPECT_EQ(LoadCharacterInfo("nobody"), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text,
              "[CharacterInfo] CharacterInfo/kael_broken.json: /atkData/2/endTime: expected a number");
    EXPECT_EQ(log.Lines()[1].text, "[CharacterInfo] CharacterInfo/nobody.json: missing");
}

// Starts from a definition that loads and spoils one place per case, so the reported error can
// come from that change alone. The expected texts begin with the JSON pointer and carry no file
// name, because ParseCharacterInfo sees a document and not a path.
TEST(CharacterInfoLoaderTest, ShapeProblemsNameTheirPath) {
    AssetRootScope root(ShippedAssets());
    auto good = engine::AssetStore::LoadJson("CharacterInfo/kael");
    ASSERT_TRUE(good);
    struct Case {
        const char* pointer;
        nlohmann::json value; // null: remove the field
        const char* error;
    };
    // The reported path is where the rule is broken, which need not be the place that was changed.
    // Removing /atkData/3 leaves three steps, so the error names /atkData and its required length
    // of 4. By contrast, removing needDash from a counter state names the missing member itself.
    const Case cases[] = {
        {"/outlineColor", "blue", "/outlineColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"/kiBlastData/projectile/offset", nlohmann::json::array({1, 2}),
         "/kiBlastData/projectile/offset: expected [x, y, z]"},
        {"/hitDataList/3/index", 2.5, "/hitDataList/3/index: expected an integer"},
        {"/counterStateData/0/needDash", nullptr, "/counterStateData/0/needDash: missing"},
        {"/atkData/3", nullptr, "/atkData: expected 4 combo steps"},
        {"/soundData/0/volume", "loud", "/soundData/0/volume: expected a number"},
        {"/effectData/DashPrefab", 5, "/effectData/DashPrefab: expected an object"},
    };
    for (const auto& c : cases) {
        // Works on a copy, so the damage of one case does not carry over into the next.
        nlohmann::json doc = *good;
        auto ptr = nlohmann::json::json_pointer(c.pointer);
        if (c.value.is_null()) {
            // Array elements are erased by position and object members by key, so the last part of
            // the pointer is turned into a number for arrays. For /atkData/3 the parent is the
            // array /atkData and the erased index is 3. The cast to void gives both branches the
            // same type, because erasing by key returns a count and erasing by index returns
            // nothing.
            doc[ptr.parent_pointer()].is_array() ? doc[ptr.parent_pointer()].erase(std::stoul(ptr.back()))
                                                 : void(doc[ptr.parent_pointer()].erase(ptr.back()));
        } else {
            doc[ptr] = c.value;
        }
        CharacterInfo info;
        std::string error;
        EXPECT_FALSE(ParseCharacterInfo(doc, info, error)) << c.pointer;
        EXPECT_EQ(error, c.error);
    }
}

// The first sound entry leaves out volume, pitch and isLoop and must get 0.7, 1.0 and false; the
// second sets all three to other values, which shows that the defaults do not override what the
// file says.
TEST(CharacterInfoLoaderTest, SoundEntriesDefaultVolumePitchAndLoop) {
    AssetRootScope root(ShippedAssets());
    auto doc = engine::AssetStore::LoadJson("CharacterInfo/kael");
    ASSERT_TRUE(doc);
    (*doc)["soundData"] =
        nlohmann::json::array({{{"Name", "jump"}, {"soundIndex", 4}, {"clip", "sounds/fighter/jump.wav"}},
                               {{"Name", "loop"},
                                {"soundIndex", 3},
                                {"clip", "sounds/fighter/ki_charge_loop.wav"},
                                {"volume", 0.5},
                                {"pitch", 1.2},
                                {"isLoop", true}}});
    CharacterInfo info;
    std::string error;
    ASSERT_TRUE(ParseCharacterInfo(*doc, info, error)) << error;
    ASSERT_EQ(info.soundData.size(), 2u);
    EXPECT_FLOAT_EQ(info.soundData[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(info.soundData[0].pitch, 1.0f);
    EXPECT_FALSE(info.soundData[0].isLoop);
    EXPECT_FLOAT_EQ(info.soundData[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(info.soundData[1].pitch, 1.2f);
    EXPECT_TRUE(info.soundData[1].isLoop);
}

// The identifiers are checked against published hash values, so a change to the hash function
// shows up even if the constants change along with it. The casts matter because the hashes are
// unsigned 32-bit numbers kept in an int: 2166136261 becomes -2128831035.
TEST(AnimationIndexTest, IdentifiersAreTheNameHashAndDistinct) {
    // FNV-1a reference values.
    EXPECT_EQ(AnimationHash(""), int(2166136261u));
    EXPECT_EQ(AnimationHash("a"), int(0xe40c292cu));
    EXPECT_EQ(AnimationIndex::IDLE, AnimationHash("Idle"));
    EXPECT_EQ(AnimationIndex::BEGIN_SUPER_ATK, AnimationHash("Atk_Super_Begin"));
    EXPECT_EQ(AnimationIndex::SPECIAL_COMBO_1, AnimationHash("Special_Combo_1"));
    // A set drops repeats, so two clip names with the same hash would make it smaller than the
    // name list.
    std::set<int> ids;
    for (auto name : AnimationIndex::CLIP_NAMES)
        ids.insert(AnimationHash(name));
    EXPECT_EQ(ids.size(), AnimationIndex::CLIP_NAMES.size());
    EXPECT_TRUE(AnimationIndex::IsClipName("Teleport_Atk_Back"));
    // Clip names are case sensitive: the clip is called Idle, so the lower-case spelling is
    // refused.
    EXPECT_FALSE(AnimationIndex::IsClipName("idle"));
}
