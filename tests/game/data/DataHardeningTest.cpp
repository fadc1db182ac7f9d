// Faults that once took the game down while it read its data: each is now refused with the file and the
// JSON pointer of the value, and nothing escapes the loader.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/StageValidator.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using vaeloria::testing::AssetCopy;

namespace {
// `text` with the first occurrence of `from` replaced by `to` (the test fails when there is none).
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // A non-fatal check is used because the fatal kind contains a bare return and does not compile
    // in a function that returns a value. The text is then handed back unchanged.
    EXPECT_NE(at, std::string::npos) << "no '" << from << "' to replace";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Builds the document as text, opening and closing one array level per step. Depth 2 puts two
// nested children lists below the root's own list, with an empty object innermost.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "{\"children\": [";
        close += "]}";
    }
    return "{\"name\": \"deep\", \"children\": [" + open + "{}" + close + "]}";
}
} // namespace

// The largest double is about 1.8e308, so 1e999 is valid JSON text that no double can hold.
TEST(DataHardeningTest, NumberBeyondADoubleInThePowerTableIsRefusedWithItsPointer) {
    {
        // The inner scope ends the use of the altered copy. The reload after it then reads the
        // shipped files again, which also leaves good tables in the static members for later
        // tests.
        AssetCopy copy("harden-power");
        const std::string file = "DataTable/ConfigWarriorPower.json";
        copy.Write(file, Replace(copy.Read(file), "\"max_hp\": 2600", "\"max_hp\": 1e999"));
        engine::LogCapture log;
        EXPECT_FALSE(ConfigDataManager::LoadAllNow());
        EXPECT_TRUE(
            log.Contains("DataTable/ConfigWarriorPower.json at /records/0/max_hp: expected a number a "
                         "double can hold"));
    }
    EXPECT_TRUE(ConfigDataManager::LoadAllNow()) << "the shipped tables again";
}

TEST(DataHardeningTest, NumberBeyondADoubleInAStageTemplateIsRefusedWithItsPointer) {
    AssetCopy copy("harden-stage");
    const std::string file = "Map/stage_canyon.json";
    const std::string text = copy.Read(file);
    const size_t key = text.find("\"limitMoveleft\"");
    ASSERT_NE(key, std::string::npos);
    // The old number is located by position, so the test does not depend on its value: from the
    // key to the first digit or minus sign, then up to the comma, brace or line end. The key
    // itself contains neither digits nor a minus sign, so the search may start at it.
    const size_t value = text.find_first_of("-0123456789", key);
    const size_t end = text.find_first_of(",}\n", value);
    copy.Write(file, text.substr(0, value) + "-1e400" + text.substr(end));
    // A template cached by an earlier test would be served without reading the altered file.
    engine::Templates::ClearCache();
    engine::LogCapture log;
    EXPECT_FALSE(engine::Templates::Preload("Map/stage_canyon"));
    EXPECT_EQ(engine::Templates::LastError().file, file);
    EXPECT_EQ(engine::Templates::LastError().jsonPath, "/components/0/fields/limitMoveleft");
    std::string error;
    // The stage validator must pass the same failure on and name the file in its own error text.
    EXPECT_FALSE(ValidateStageTemplate("Map/stage_canyon", error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    // Cleared once more so that nothing read from the copy is handed to later tests.
    engine::Templates::ClearCache();
}

TEST(DataHardeningTest, NumberBeyondADoubleInAnAnimationSetIsRefusedWithItsPointer) {
    AssetCopy copy("harden-anim");
    const std::string file = "Animator/kael.json";
    const std::string text = copy.Read(file);
    const size_t key = text.find("\"length\"");
    ASSERT_NE(key, std::string::npos);
    const size_t value = text.find_first_of("0123456789", key);
    const size_t end = text.find_first_of(",}\n", value);
    // 1e309 lies just above the range of a double, so the refusal is checked close to the limit
    // and not only for huge exponents.
    copy.Write(file, text.substr(0, value) + "1e309" + text.substr(end));
    engine::AnimatorController::ClearCache();
    engine::LogCapture log;
    EXPECT_EQ(engine::AnimatorController::Load("kael"), nullptr);
    EXPECT_TRUE(log.Contains("Animator/kael.json at /clips/0/length: expected a number a double can hold"));
    engine::AnimatorController::ClearCache();
}

TEST(DataHardeningTest, NumbersPastTheFloatRangeAreRefusedBeforeAnyConversion) {
    // 1e300 is a fine double, but turning it into the float a field holds is undefined.
    AssetCopy copy("harden-float");
    const std::string file = "CharacterInfo/kael.json";
    copy.Write(file, Replace(copy.Read(file), "\"kiCost\": 6.0", "\"kiCost\": 1e300"));
    engine::AssetError error;
    // Refused while the file is read, before a fighter record is built from it. The largest float
    // is about 3.4e38, far below 1e300. The path is given with its extension here, which the store
    // accepts as well as a bare name.
    EXPECT_FALSE(engine::AssetStore::TryLoadJson(file, error));
    EXPECT_EQ(error.jsonPath, "/kiBlastData/kiCost");
    EXPECT_NE(error.message.find("float range"), std::string::npos) << error.message;
}

TEST(DataHardeningTest, DeeplyNestedTemplatesAreRefusedWithoutRecursingIntoThem) {
    AssetCopy copy("harden-deep");
    // The large depths would strain the stack of a reader that recurses into each level, while 40
    // shows that the limit is a fixed rule and not just a guard against running out of stack.
    // Together with the accepted depth of 10 below, this brackets the limit.
    for (int depth : {20000, 10000, 40}) {
        SCOPED_TRACE(depth);
        copy.Write("Effects/deep.json", Nested(depth));
        // The same file name is rewritten in each round, so the cache has to be emptied before the
        // new content can count.
        engine::Templates::ClearCache();
        engine::LogCapture log;
        EXPECT_FALSE(engine::Templates::Preload("Effects/deep"));
        EXPECT_EQ(engine::Templates::LastError().file, "Effects/deep.json");
        EXPECT_NE(engine::Templates::LastError().message.find("nested at most"), std::string::npos)
            << engine::Templates::LastError().ToString();
        EXPECT_EQ(log.Lines().size(), 1u) << "reported once";
    }
    copy.Write("Effects/deep.json", Nested(10));
    engine::Templates::ClearCache();
    EXPECT_TRUE(engine::Templates::Preload("Effects/deep")) << "shallow trees still load";
    engine::Templates::ClearCache();
}

// Each file is small and the chain is only four deep, so neither the size limit nor the nesting
// limit would stop it; the number of objects in the expanded tree must be counted. The levels hold
// 40, 1,600, 64,000 and 2,560,000 objects.
TEST(DataHardeningTest, TemplatesThatMultiplyThroughReferencesAreRefused) {
    // Four files, each naming the next 40 times: 2.5 million objects from 8 KB of data.
    AssetCopy copy("harden-fanout");
    for (int level = 0; level < 4; ++level) {
        std::string children;
        for (int i = 0; i < 40; ++i)
            children +=
                std::string(i ? "," : "") +
                (level == 3 ? "{}" : "{\"template\": \"Effects/fan" + std::to_string(level + 1) + "\"}");
        copy.Write("Effects/fan" + std::to_string(level) + ".json", "{\"children\": [" + children + "]}");
    }
    engine::Templates::ClearCache();
    engine::LogCapture log;
    EXPECT_FALSE(engine::Templates::Preload("Effects/fan0"));
    EXPECT_NE(engine::Templates::LastError().message.find("objects in one tree"), std::string::npos)
        << engine::Templates::LastError().ToString();
    engine::Templates::ClearCache();
}

TEST(DataHardeningTest, OversizedDataFilesAreRefusedUnread) {
    AssetCopy copy("harden-size");
    // One byte over the limit is enough. Blanks alone are not valid JSON either, so getting the
    // size message shows that the size is checked before the content is parsed.
    copy.Write("DataTable/Huge.json", std::string(engine::AssetStore::MAX_JSON_BYTES + 1, ' '));
    engine::AssetError error;
    EXPECT_FALSE(engine::AssetStore::TryLoadJson("DataTable/Huge", error));
    EXPECT_NE(error.message.find("at most 16 MiB"), std::string::npos) << error.message;
}
