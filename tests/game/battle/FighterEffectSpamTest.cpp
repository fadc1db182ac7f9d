/*
 * Checks the effect spawner of a fighter against the shipped data: where effects appear, which way
 * they face, what colour they wear and when pooled copies go back. The fixture gives each test a
 * new engine, a new EffectWorld and its own CharacterInfo; a test builds one or two TestFighter
 * objects, calls the spawner directly or by message, then looks for scene objects by name or reads
 * pool counts by template path. Effects that follow, drift or end by themselves need engine steps
 * before their result can be read. The remaining tests build every listed template outside the
 * pool and check the materials written by HSVFX and CharacterOutline.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/HSVFX.h"
#include "game/fx/RotateFollow.h"
#include "tests/game/battle/EffectTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;
using engine::Vector3;

namespace {

// Returns a separate object on each call, so a test may edit its effect data without touching
// another test. A failed load gives default data instead of null, and the expectations then fail
// rather than the fixture.
std::shared_ptr<CharacterInfo> Kael() {
    AssetRootScope assets(ShippedAssets());
    auto loaded = LoadCharacterInfo("kael");
    return std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
}

// Compares x and y within 0.001 and leaves z out, so a depth difference does not fail a test.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct FighterEffectsTest : ::testing::Test {
    // The order of these members matters: world takes a reference to engine, so engine has to be
    // built first and destroyed last.
    engine::Engine engine;
    EffectWorld world{engine};
    std::shared_ptr<CharacterInfo> info = Kael();

    // Takes the object's name, such as "jump_dust", while Alive takes the template path, such as
    // "Effects/aura_back". Tests that spawn the same effect repeatedly despawn it between rounds
    // so that this lookup cannot find an old copy.
    engine::GameObject* Spawned(const std::string& name) { return engine::GameObject::Find(name); }
    int Alive(const std::string& path) { return world.Fx().CountSpawned(path); }
};

TEST_F(FighterEffectsTest, OffsetLiesInFrontOfTheFighterOnEitherSide) {
    info->effectData.jumpFXPrefab.offset = {20, -5, 0};
    struct Case {
        bool facingRight;
        float expectedX;
    };
    // The fighter stands at x 100 and the offset is 20 forwards: facing right gives 100 + 20 =
    // 120, facing left 100 - 20 = 80. Only x depends on the facing, y stays at -5.
    for (Case c : {Case{true, 120}, Case{false, 80}}) {
        SCOPED_TRACE(c.facingRight ? "facing right" : "facing left");
        TestFighter f({100, 0, 0}, c.facingRight, info);
        f.fx->SpawnJumpFX();
        engine::GameObject* dust = Spawned("jump_dust");
        ASSERT_NE(dust, nullptr);
        ExpectNear(dust->transform().position(), {c.expectedX, -5, 0});
        // The calculation offered to callers must agree with the place where the spawned effect
        // really landed.
        ExpectNear(f.fx->CalculatorSpawnPosition({20, -5, 0}), {c.expectedX, -5, 0});
        EXPECT_EQ(f.fighter->played.back(), SoundIndex::JUMP);
        // The dust goes back and the fighter is removed before the second case, so the next lookup
        // by name can only succeed through a new spawn.
        f.fx->DespawnPrefab(&dust->transform());
        engine::Object::Destroy(f.root);
        engine.Step();
    }
}

TEST_F(FighterEffectsTest, GroundSmashIgnoresTheFacing) {
    // The offset with x 0 would pass even if it were mirrored; the one with 15 tells the
    // difference. From x 50 the smash must land at 65 for both facings, where a mirrored offset
    // would give 35 for the left one.
    for (Vector3 offset : {Vector3{0, -10, 0}, Vector3{15, -10, 0}}) {
        info->effectData.groundSmash.offset = offset;
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::to_string(offset.x) + (right ? " right" : " left"));
            TestFighter f({50, 20, 0}, right, info);
            f.fx->SpawnGroundSmashFX();
            engine::GameObject* smash = Spawned("ground_smash");
            ASSERT_NE(smash, nullptr);
            ExpectNear(smash->transform().position(), Vector3{50, 20, 0} + offset);
            f.fx->DespawnPrefab(&smash->transform());
            engine::Object::Destroy(f.root);
            engine.Step();
        }
    }
}

TEST_F(FighterEffectsTest, AuraFollowsAndMirrorsUntilHiddenThenEveryPieceReturns) {
    TestFighter f({0, 0, 0}, true, info);
    // The second argument adds the two ground pieces, and the third picks the cutscene aura, as
    // the second call below shows.
    f.fx->ShowAura(true, true, false);
    ASSERT_EQ(f.fx->objectSpawn.size(), 4u); // back, front, two ground pieces
    EXPECT_EQ(Alive("Effects/aura_back"), 1);
    EXPECT_EQ(Alive("Effects/aura_front"), 1);
    EXPECT_EQ(f.fighter->played.back(), SoundIndex::KI_CHARGE_LOOP);

    // The fighter moves and turns after the aura was shown, so the checks pass only if the aura
    // keeps tracking the body instead of keeping the pose it had when spawned.
    f.root->transform().localPosition = {40, 10, 0};
    f.Face(false);
    engine.Step();
    engine::Transform* back = f.fx->objectSpawn[0].Get();
    ASSERT_NE(back, nullptr);
    ExpectNear(back->position(), {40, 10, 0});
    EXPECT_EQ(back->localScale.x, -1.0f); // mirrored with the body

    // Started twice without hiding: both sets are listed and one hide returns them all.
    f.fx->ShowAura(true, false, true);
    // Four pieces from the first call and two from the second, which leaves out the ground pieces.
    EXPECT_EQ(f.fx->objectSpawn.size(), 6u);
    EXPECT_EQ(Alive("Effects/aura_cutscene"), 1);
    f.fx->ShowAura(false);
    EXPECT_TRUE(f.fx->objectSpawn.empty());
    for (const char* p : {"Effects/aura_back", "Effects/aura_front", "Effects/aura_cutscene",
                          "Effects/charge_ground_1", "Effects/charge_ground_2"})
        EXPECT_EQ(Alive(p), 0) << p;
}

TEST_F(FighterEffectsTest, HidingWithNoAuraShownOnlyFadesTheSound) {
    TestFighter f({0, 0, 0}, true, info);
    f.fx->ShowAura(false);
    EXPECT_TRUE(f.fx->objectSpawn.empty());
    // Exactly one stop is recorded, so hiding stops the charge loop whether or not an aura is up,
    // and building the fighter has stopped nothing beforehand.
    ASSERT_EQ(f.fighter->stopped.size(), 1u);
    EXPECT_EQ(f.fighter->stopped[0], SoundIndex::KI_CHARGE_LOOP);
    EXPECT_EQ(Alive("Effects/aura_back"), 0);
}

TEST_F(FighterEffectsTest, SecondRegistrationOfATemplateDoesNothing) {
    TestFighter f({0, 0, 0}, true, info);
    // The first call asks for 3 ready copies and the second for 7. A count of 3 shows that the
    // second neither replaces the pool, which would give 7, nor adds to it, which would give 10.
    f.fx->AddPoolPrefab("Effects/hit_spark", 3, 10);
    f.fx->AddNewPrefab("Effects/hit_spark", 7);
    EXPECT_EQ(world.Fx().CountAvailable("Effects/hit_spark"), 3);
    // The set-up preloads: ten after-images and one of each listed effect.
    EXPECT_EQ(world.Fx().CountAvailable("Effects/after_image"), 10);
    EXPECT_EQ(world.Fx().CountAvailable("Effects/aura_front"), 1);
    EXPECT_FALSE(world.Fx().IsRegistered("Effects/powerup_aura")); // built on first use
}

TEST_F(FighterEffectsTest, MissingTemplateLogsOnceAndSpawnsNothing) {
    // Changed before the fighter is built, and the log capture also starts first, so a line
    // written while the fighter sets itself up counts towards the single one allowed.
    info->effectData.jumpFXPrefab.prefab = "Effects/no_such_effect";
    engine::LogCapture capture;
    TestFighter f({0, 0, 0}, true, info);
    // Five jumps and the direct spawn after them make six requests for the same missing template.
    for (int i = 0; i < 5; ++i)
        f.fx->SpawnJumpFX();
    EXPECT_EQ(f.fx->SpawnPrefab("Effects/no_such_effect"), nullptr);
    int lines = 0;
    // The comparison adds 1 for each captured line that mentions the template and 0 for the
    // others.
    for (auto& line : capture.Lines())
        lines += line.text.find("no_such_effect") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(world.Fx().IsRegistered("Effects/no_such_effect"));
    EXPECT_EQ(f.fx->SpawnPrefab(""), nullptr); // an empty slot of the data is not an error
}

TEST_F(FighterEffectsTest, HeldEffectIsReturnedWhenReplacedOrHidden) {
    TestFighter f({0, 0, 0}, true, info);
    // The power-up aura and the combo trail share one held slot, _tempFX. Showing either one first
    // hands back what the slot holds, which is why the counts below never show both at once.
    f.fx->ShowPowerUp(true);
    EXPECT_EQ(f.fighter->played.back(), SoundIndex::TRANSFORM_PRE);
    f.fx->ShowPowerUp(true); // the earlier aura goes back instead of waiting for the scene to end
    EXPECT_EQ(Alive("Effects/powerup_aura"), 1);
    f.fx->ShowSpecialComboFX(true);
    EXPECT_EQ(Alive("Effects/powerup_aura"), 0);
    EXPECT_EQ(Alive("Effects/rush_trail"), 1);
    f.fx->ShowSpecialComboFX(false);
    EXPECT_EQ(Alive("Effects/rush_trail"), 0);
    // The slot must be emptied as well as the copy returned; a pointer left behind would refer to
    // a pooled copy that another effect may already be using.
    EXPECT_EQ(f.fx->_tempFX.Get(), nullptr);
}

TEST_F(FighterEffectsTest, DashStreakMirrorsAndOneShotsReturnThemselves) {
    TestFighter f({0, 0, 0}, false, info);
    f.fx->ShowDashFx();
    f.fx->SpawnBlockFX({5, 6, 0});
    f.fx->ShowTranformFx();
    engine::GameObject* dash = Spawned("dash_trail");
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->transform().localScale.x, -1.0f);
    ExpectNear(dash->transform().position(), {16, 0, 0}); // offset (-16, 0): behind a fighter facing left
    // The block position is used as given: x stays 5 although this fighter faces left.
    ExpectNear(Spawned("block_spark")->transform().position(), {5, 6, 0});
    // Ninety frames are a second and a half. Nothing here asks for a despawn, so the copies can
    // only have gone back by themselves.
    engine.StepFrames(90);
    for (const char* p : {"Effects/dash_trail", "Effects/block_spark", "Effects/transform_aura"})
        EXPECT_EQ(Alive(p), 0) << p;
}

TEST_F(FighterEffectsTest, AnimationEventsReachTheSpawnerByName) {
    TestFighter f({0, 0, 0}, true, info);
    // Animation events find these methods by their text, so the spelling here, "Tranform"
    // included, must match the method names exactly. Renaming a method without its events would
    // break the link with no compile error.
    f.root->SendMessage("CutSceneAuraShow");
    EXPECT_EQ(Alive("Effects/aura_cutscene"), 1);
    EXPECT_EQ(Alive("Effects/charge_ground_1"), 0); // not on the ground
    f.root->SendMessage("CutSceneAuraEnd");
    EXPECT_EQ(Alive("Effects/aura_cutscene"), 0);

    f.root->SendMessage("IntroTranformPre");
    EXPECT_EQ(Alive("Effects/intro_powerup"), 1);
    // 1.2 seconds at 60 frames a second, which is 72 frames.
    engine.StepFrames(int(1.2f * 60));
    EXPECT_EQ(Alive("Effects/intro_powerup"), 0);

    f.root->SendMessage("ActiveSuperAuraFX");
    f.root->SendMessage("ActiveSuperAuraFX"); // stays for good; a second event adds none
    int auras = 0;
    // The super aura hangs directly under the body, so it is counted among the body's children by
    // name instead of through the pool.
    for (engine::Transform* c : f.body->children())
        auras += c->gameObject().name == "super_aura";
    EXPECT_EQ(auras, 1);
}

TEST_F(FighterEffectsTest, EffectsWearTheColourOfTheFighterThatSpawnedThem) {
    // A copy of the same data, so that the two fighters' effects differ in the outline colour and
    // nothing else.
    auto other = std::make_shared<CharacterInfo>(*info);
    info->outlineColor = {0.2f, 0.8f, 1.0f, 1};
    other->outlineColor = {1.0f, 0.4f, 0.2f, 1};
    TestFighter a({0, 0, 0}, true, info);
    TestFighter b({100, 0, 0}, false, other);

    // The template passed in must have a child named "burst" that carries a SpriteRenderer, since
    // both lookups are used directly.
    auto burstColor = [](engine::Transform* t) {
        return t->Find("burst")->gameObject().GetComponent<engine::SpriteRenderer>()->color;
    };
    engine::Transform* first = a.fx->SpawnPrefabAt("Effects/hit_ki", {0, 0, 0});
    ASSERT_NE(first, nullptr);
    engine::Color c = burstColor(first);
    EXPECT_NEAR(c.r, 0.2f, 1e-3f);
    EXPECT_NEAR(c.b, 1.0f, 1e-3f);
    a.fx->DespawnPrefab(first);
    // The same pooled copy, taken by the other fighter, changes colour.
    engine::Transform* second = b.fx->SpawnPrefabAt("Effects/hit_ki", {0, 0, 0});
    // The test means something only if the pool hands out the very copy that was just returned. It
    // then proves that the colour is written at each spawn and not once when the copy is built.
    ASSERT_EQ(second, first);
    c = burstColor(second);
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.g, 0.4f, 1e-3f);
    // Unmarked art keeps its authored colour.
    engine::Transform* spark = a.fx->SpawnPrefabAt("Effects/hit_spark", {0, 0, 0});
    EXPECT_EQ(burstColor(spark), (engine::Color{1, 1, 1, 1}));
}

TEST_F(FighterEffectsTest, EveryEffectTheDataNamesBuildsCleanly) {
    // The fighters may name the same templates; a set builds each path once however many of them
    // use it.
    std::set<std::string> paths;
    for (const char* asset : {"kael", "mira", "talia", "brakk", "nyx", "grax", "varos", "zephyra"}) {
        AssetRootScope scope(ShippedAssets());
        auto ci = LoadCharacterInfo(asset);
        ASSERT_TRUE(ci) << asset;
        const EffectNormalData& e = ci->effectData;
        for (const FighterEffectItem* i :
             {&e.auraStart, &e.auraPrefab, &e.auraBackPrefab, &e.auraCutScenePrefab, &e.chargeKiGround1Prefab,
              &e.chargeKiGround2Prefab, &e.introPowerUpFx, &e.powerUpAura, &e.tranformAuraFx, &e.fusionFx,
              &e.superAuraFx, &e.jumpFXPrefab, &e.moveFXPrefab, &e.smokeFXPrefab, &e.SpecialComboMoveFXPrefab,
              &e.groundSmash, &e.blockFxPrefab, &e.DashPrefab})
            paths.insert(i->prefab);
        // A hit may have no effect of its own, so empty paths are dropped here. The slots above
        // are inserted as they stand and are therefore expected to be filled for all eight
        // fighters.
        for (const HitData& h : ci->hitDataList)
            if (!h.hitFx.empty()) paths.insert(h.hitFx);
        for (const ParticleEffect& p : ci->kiBeamData.prepareFx)
            paths.insert(p.prefab);
        for (const ParticleEffect& p : ci->specialSkillData.prepareFx)
            paths.insert(p.prefab);
        paths.insert(ci->kiBlastData.particleFx.prefab);
    }
    paths.insert("Effects/after_image");
    // Started after the character data is loaded, so only lines logged while templates are built
    // and stepped count as failures.
    engine::LogCapture capture;
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        // Built directly and not through the pool, so a broken template is reported with its own
        // error message.
        engine::GameObject* g = engine::Templates::Instantiate(p);
        ASSERT_NE(g, nullptr) << engine::Templates::LastError().message;
        engine::Object::Destroy(g);
    }
    // Two frames let the new components start and update, which catches messages that building
    // alone would not produce.
    engine.StepFrames(2);
    for (auto& line : capture.Lines())
        ADD_FAILURE() << line.text;
}

TEST_F(FighterEffectsTest, HsvParametersReachTheSpriteMaterialByName) {
    auto* g = engine::GameObject::Create("fx");
    auto* s = g->AddComponent<engine::SpriteRenderer>();
    auto* h = g->AddComponent<HSVFX>();
    h->hue = 40;
    h->saturation = 0.5f;
    h->brightness = 1.2f;
    engine.Step(); // Start writes them
    EXPECT_EQ(s->material.kind, engine::MaterialSpec::HSV);
    // Hue passes through unchanged, while saturation and brightness are written as their distance
    // from 1: 0.5 - 1 = -0.5 and 1.2 - 1 = 0.2.
    EXPECT_FLOAT_EQ(s->material.hue, 40);
    EXPECT_FLOAT_EQ(s->material.saturation, -0.5f);
    EXPECT_NEAR(s->material.value, 0.2f, 1e-5f);
    h->hue = 0;
    h->saturation = 1;
    h->brightness = 1;
    // Applies the new values at once; no engine step is needed between this call and the check.
    h->ApplyMaterial();
    EXPECT_EQ(s->material.kind, engine::MaterialSpec::DEFAULT); // neutral costs nothing to draw
}

TEST_F(FighterEffectsTest, OutlineSwapsFighterPartsButNotEffectsRidingOnThem) {
    TestFighter f({0, 0, 0}, true, info);
    auto* outline = f.root->AddComponent<CharacterOutline>();
    // The outline is given the body's transform, and the super aura is attached below that same
    // transform. A plain walk over all children would recolour the aura too.
    outline->spriteRenderer = f.body;
    f.fx->ActiveSuperAuraFX();
    engine::Transform* aura = f.body->Find("super_aura");
    ASSERT_NE(aura, nullptr);
    auto* auraSprite = aura->Find("crackle")->gameObject().GetComponent<engine::SpriteRenderer>();

    outline->SetOutlineColor({1, 0.9f, 0.3f, 1});
    EXPECT_EQ(f.sprite->material.kind, engine::MaterialSpec::OUTLINE);
    EXPECT_EQ(f.sprite->material.outlineColor, (engine::Color{1, 0.9f, 0.3f, 1}));
    EXPECT_EQ(auraSprite->material.kind, engine::MaterialSpec::DEFAULT);
    f.root->SendMessage("ChangeDeadColor");
    EXPECT_EQ(f.sprite->material.kind, engine::MaterialSpec::DEAD_TINT);
    // Also has to clear the dead tint, which replaced the outline one step earlier.
    outline->DisableOutline();
    EXPECT_EQ(f.sprite->material.kind, engine::MaterialSpec::DEFAULT);
}

TEST_F(FighterEffectsTest, AutoMoveFlightAndParticlesAtTheirAngle) {
    TestFighter f({0, 0, 0}, false, info);
    ParticleEffect p{"Effects/counter_flash", 0, {20, 0, 0}, 45, true};
    engine::Transform* t = f.fx->SpawnParticle(p);
    ASSERT_NE(t, nullptr);
    // The offset of 20 is mirrored for a fighter at the origin facing left, so x is 0 - 20 = -20.
    ExpectNear(t->position(), {-20, 0, 0});
    EXPECT_FLOAT_EQ(t->localRotation, -45); // mirrored: the same turn as seen from the fighter's front
    EXPECT_EQ(t->localScale.x, -1.0f);

    f.fx->SpawnSmokeFX(); // drifts upwards while it fades
    engine::GameObject* smoke = Spawned("smoke");
    // Read straight after the spawn, so the effect's own starting offset drops out of the
    // difference.
    const float y0 = smoke->transform().position().y;
    engine.StepFrames(30);
    // Thirty frames are half a second, so a drift of 24 a second gives 12. The tolerance of 0.5
    // leaves room for one frame more or less, which is 24 / 60 = 0.4.
    EXPECT_NEAR(smoke->transform().position().y - y0, 24 * 0.5f, 0.5f);
}

} // namespace
