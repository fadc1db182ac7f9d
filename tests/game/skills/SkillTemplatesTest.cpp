#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiPush.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

// Every shipped skill template builds, carries one skill on a root tagged and layered for the contact tests,
// has a collider where its kind needs one, and draws only art that exists.
TEST(SkillTemplatesTest, EveryShippedSkillTemplateBuildsWithItsArt) {
    engine::Engine engine;
    SkillWorld world(engine);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets() + "/Skills")) {
        const std::string path = "Skills/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        engine::GameObject* g = engine::Templates::Instantiate(path);
        ASSERT_NE(g, nullptr);
        BaseSkill* skill = g->GetComponent<BaseSkill>();
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(g->tag, BaseSkill::SKILL_TAG);
        EXPECT_EQ(g->layer, SKILL_LAYER);
        if (!dynamic_cast<KiPush*>(skill)) {
            EXPECT_NE(g->GetComponentInChildren<engine::BoxCollider2D>(true), nullptr);
        }
        if (auto* beam = dynamic_cast<KiBeam*>(skill)) {
            EXPECT_TRUE(beam->startPoint && beam->midPoint && beam->endPoint && beam->BEAM_FIGHT_OBJ &&
                        beam->midRenderer);
        }
        for (auto* r : g->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(engine::AssetStore::Exists(r->sprite)) << r->sprite;
        ++checked;
    }
    EXPECT_GE(checked, 16);
}
