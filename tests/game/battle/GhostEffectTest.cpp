#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "game/data/CharacterInfoLoader.h"
#include "tests/game/battle/EffectTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

std::shared_ptr<CharacterInfo> Load(const char* asset) {
    AssetRootScope assets(ShippedAssets());
    auto loaded = LoadCharacterInfo(asset);
    return std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
}

struct GhostEffectTest : ::testing::Test {
    engine::Engine engine;
    EffectWorld world{engine};
    TestFighter f{{0, 0, 0}, false, Load("kael")};
    GhostEffect* ghost = f.body->gameObject().AddComponent<GhostEffect>();
    GhostEffectTest() {
        ghost->spriteRenderer = f.sprite;
        engine.Step(); // Start
    }
};

TEST_F(GhostEffectTest, FortyActiveFramesLeaveTenAfterImagesAtMostFourAtOnce) {
    ghost->RunGhostFx();
    std::map<engine::Transform*, int> bornAt; // per spawn, not per pooled copy
    std::vector<int> lifetimes;
    int spawned = 0, most = 0;
    std::vector<engine::Transform*> previous;
    for (int frame = 0; frame < 70; ++frame) {
        if (frame == 40) ghost->StopGhostFx();
        engine.Step();
        std::vector<engine::Transform*> now;
        for (auto& r : ghost->ghostList)
            now.push_back(r.Get());
        for (engine::Transform* t : now)
            if (std::find(previous.begin(), previous.end(), t) == previous.end()) {
                ++spawned;
                bornAt[t] = frame;
            }
        for (engine::Transform* t : previous)
            if (std::find(now.begin(), now.end(), t) == now.end()) lifetimes.push_back(frame - bornAt[t]);
        most = std::max(most, int(now.size()));
        previous = now;
    }
    EXPECT_EQ(spawned, 10);
    EXPECT_EQ(most, 4);
    ASSERT_EQ(lifetimes.size(), 10u);
    for (int l : lifetimes)
        EXPECT_EQ(l, 15);
    EXPECT_EQ(world.Fx().CountSpawned(ghost->ghostPrefabs), 0);
    EXPECT_EQ(world.Fx().CountAvailable(ghost->ghostPrefabs), 10); // the preloaded copies were enough
}

TEST_F(GhostEffectTest, AfterImageCopiesTheSpriteMirroredBehindTheFighter) {
    f.sprite->transform().localPosition = {3, 4, 0};
    ghost->RunGhostFx();
    engine.Step();
    ASSERT_EQ(ghost->ghostList.size(), 1u);
    engine::Transform* t = ghost->ghostList[0].Get();
    auto* s = t->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(s->sprite, f.sprite->sprite);
    EXPECT_TRUE(s->flipX); // the body the ghost sits on faces left
    EXPECT_LT(s->sortingOrder, f.sprite->sortingOrder);
    EXPECT_NEAR(t->position().x, -3, 1e-4f);
    EXPECT_NEAR(t->position().y, 4, 1e-4f);
    EXPECT_NEAR(s->color.b, 1.0f, 1e-3f); // the template's own tint, fading
    EXPECT_LT(s->color.a, 0.56f);
}

TEST_F(GhostEffectTest, LayersAndOrdersOfBothSprites) {
    auto* second = engine::GameObject::Create("second", f.body)->AddComponent<engine::SpriteRenderer>();
    ghost->sprRenderer = second;
    ghost->SetSprSortingOrder(30);
    EXPECT_EQ(f.sprite->sortingOrder, 30);
    EXPECT_EQ(second->sortingOrder, 29);
    ghost->hideChar();
    EXPECT_EQ(f.sprite->sortingLayerName, "Default");
    EXPECT_EQ(second->sortingLayerName, "Default");
    ghost->showChar();
    EXPECT_EQ(f.sprite->sortingLayerName, "CHARACTER");
}

TEST_F(GhostEffectTest, DisablingTheFighterHandsItsAfterImagesBack) {
    ghost->RunGhostFx();
    engine.StepFrames(9);
    EXPECT_EQ(world.Fx().CountSpawned(ghost->ghostPrefabs), 3);
    f.root->SetActive(false);
    EXPECT_EQ(world.Fx().CountSpawned(ghost->ghostPrefabs), 0);
    EXPECT_TRUE(ghost->ghostList.empty());
}

// Two fighters doing everything the states ask of the spawner for ten minutes of game time. A leaked copy
// would pile up (hundreds over ten minutes); returned ones keep each template's pool at its peak use.
TEST(EffectSoakTest, PoolSizesStayFlatOverTenMinutesOfFighting) {
    engine::Engine engine;
    EffectWorld world{engine};
    TestFighter a({-100, 0, 0}, true, Load("kael"));
    TestFighter b({100, 0, 0}, false, Load("nyx"));
    GhostEffect* ghosts[2] = {a.body->gameObject().AddComponent<GhostEffect>(),
                              b.body->gameObject().AddComponent<GhostEffect>()};
    ghosts[0]->spriteRenderer = a.sprite;
    ghosts[1]->spriteRenderer = b.sprite;
    engine::Random::InitState(1234);
    using rng = engine::Random;
    TestFighter* fighters[2] = {&a, &b};
    std::vector<std::string> templates;

    auto sizes = [&] {
        std::map<std::string, int> out;
        for (const std::string& p : templates)
            out[p] = world.Fx().CountSpawned(p) + world.Fx().CountAvailable(p);
        return out;
    };
    const EffectNormalData& e = a.fighter->fighterData->effectData;
    for (const FighterEffectItem* i :
         {&e.auraStart, &e.auraPrefab, &e.auraBackPrefab, &e.auraCutScenePrefab, &e.chargeKiGround1Prefab,
          &e.powerUpAura, &e.tranformAuraFx, &e.jumpFXPrefab, &e.moveFXPrefab, &e.smokeFXPrefab,
          &e.SpecialComboMoveFXPrefab, &e.groundSmash, &e.blockFxPrefab, &e.DashPrefab})
        templates.push_back(i->prefab);
    for (const char* p : {"Effects/hit_spark", "Effects/hit_ki", "Effects/hit_heavy", "Effects/after_image",
                          "Effects/counter_flash"})
        templates.push_back(p);

    std::map<std::string, int> afterOneMinute;
    const int frames = 10 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        for (int k = 0; k < 2; ++k) {
            FighterEffectSpam& fx = *fighters[k]->fx;
            fighters[k]->Face(rng::Range(0, 2) == 0);
            switch (rng::Range(0, 40)) {
            case 0:
                fx.SpawnJumpFX();
                break;
            case 1:
                fx.SpawnMoveFX(rng::Range(0, 2) == 0);
                break;
            case 2:
                fx.SpawnSmokeFX();
                break;
            case 3:
                fx.ShowDashFx();
                ghosts[k]->RunGhostFx();
                break;
            case 4:
                fx.SpawnBlockFX({0, 0, 0});
                break;
            case 5:
                fx.SpawnPrefabAt("Effects/hit_spark", {0, 10, 0});
                break;
            case 6:
                fx.SpawnPrefabAt("Effects/hit_ki", {0, 10, 0});
                break;
            case 7:
                fx.ShowAura(true, rng::Range(0, 2) == 0, false);
                break;
            case 8:
                fx.ShowAura(false);
                break;
            case 9:
                fx.ShowPowerUp(rng::Range(0, 2) == 0);
                break;
            case 10:
                fx.ShowTranformFx();
                break;
            case 11:
                fx.SpawnGroundSmashFX();
                break;
            case 12:
                ghosts[k]->StopGhostFx();
                break;
            case 13:
                fx.ShowSpecialComboFX(rng::Range(0, 2) == 0);
                break;
            case 14:
                fx.ShowPreAura();
                break;
            case 15:
                fx.SpawnParticle({"Effects/counter_flash", 0, {20, 0, 0}, 45, true});
                break;
            default:
                break;
            }
        }
        engine.Step();
        if (frame == 60 * 60) afterOneMinute = sizes();
    }
    std::map<std::string, int> atEnd = sizes();
    for (const std::string& p : templates) {
        EXPECT_LE(atEnd[p], afterOneMinute[p] + 4) << p;
        EXPECT_LE(atEnd[p], 24) << p;
    }
    // Once the fight stops, everything goes home.
    for (int k = 0; k < 2; ++k) {
        fighters[k]->fx->ShowAura(false);
        fighters[k]->fx->ShowPowerUp(false);
        ghosts[k]->StopGhostFx();
    }
    engine.StepFrames(5 * 60);
    for (const std::string& p : templates)
        EXPECT_EQ(world.Fx().CountSpawned(p), 0) << p;
}

} // namespace
