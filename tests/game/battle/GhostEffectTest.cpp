/*
 * Exercises the after-images that GhostEffect leaves behind a fighter, from a single sprite to a
 * full cut-out rig. RunGhostFx and StopGhostFx switch the emission on and off; copies appear
 * during engine steps, stay in ghostList while visible, and return to the effect pool whose counts
 * the tests read. GhostEffectTest uses a plain TestFighter, while RigGhostTest builds a RigFighter
 * and compares its drawn parts with the children of a copy. The last two tests play ten minutes of
 * random effects to show that the pools stop growing, and make a fighter dash in a staged battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/fighter/look/FighterLook.h"
#include "game/sim/StagedBattle.h"
#include "tests/game/battle/EffectTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// What the renderer will do: a sprite flipped by a negative world scale, or by its flag, not both.
bool DrawsMirrored(const engine::SpriteRenderer& s) {
    // A negative determinant means an odd number of mirrored axes along the whole parent chain, so
    // a scale of -1 on a parent counts as well. The inequality works as an exclusive or: a
    // mirrored scale together with flipX gives true != true, which is not mirrored.
    return (s.transform().LocalToWorld().Determinant() < 0) != s.flipX;
}

// Each call hands out its own object, and a failed load gives default data, so the result is not
// null.
std::shared_ptr<CharacterInfo> Load(const char* asset) {
    AssetRootScope assets(ShippedAssets());
    auto loaded = LoadCharacterInfo(asset);
    return std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
}

struct GhostEffectTest : ::testing::Test {
    engine::Engine engine;
    EffectWorld world{engine};
    // Declared after world and before ghost, because the fighter is built inside that world and
    // the ghost component is added to the fighter's body. The fighter faces left so that mirroring
    // is covered by default.
    TestFighter f{{0, 0, 0}, false, Load("kael")};
    GhostEffect* ghost = f.body->gameObject().AddComponent<GhostEffect>();
    GhostEffectTest() {
        // Assigned before the first step because that step runs Start.
        ghost->spriteRenderer = f.sprite;
        engine.Step(); // Start
    }
};

// One copy appears every fourth frame, at frames 0, 4, 8 and so on up to 36, which makes ten in
// forty frames. Each lives 15 frames, so at frame 12 those born at 0, 4, 8 and 12 are visible
// together, and the first is gone before the fifth appears at 16.
TEST_F(GhostEffectTest, FortyActiveFramesLeaveTenAfterImagesAtMostFourAtOnce) {
    ghost->RunGhostFx();
    std::map<engine::Transform*, int> bornAt; // per spawn, not per pooled copy
    std::vector<int> lifetimes;
    int spawned = 0, most = 0;
    std::vector<engine::Transform*> previous;
    for (int frame = 0; frame < 70; ++frame) {
        // Stopping before the step of frame 40 leaves steps 0 to 39 as the forty active ones. The
        // last copy, born at 36, ends at 51, well inside the 70 frames watched.
        if (frame == 40) ghost->StopGhostFx();
        engine.Step();
        std::vector<engine::Transform*> now;
        for (auto& r : ghost->ghostList)
            now.push_back(r.Get());
        // Births and ends are found by comparing this frame's list with the previous one: a copy
        // only in the new list was just spawned, a copy only in the old list has just gone back. A
        // reused copy overwrites its entry in bornAt after its earlier lifetime was stored.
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
    // An offset inside the body shows whether the copy follows the sprite itself or just the
    // fighter's origin. The body is mirrored, so local (3, 4) lies at world (-3, 4).
    f.sprite->transform().localPosition = {3, 4, 0};
    ghost->RunGhostFx();
    engine.Step();
    ASSERT_EQ(ghost->ghostList.size(), 1u);
    engine::Transform* t = ghost->ghostList[0].Get();
    // A fighter drawn with a single sprite gives a copy with a single child.
    ASSERT_EQ(t->childCount(), 1);
    auto* s = t->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(s->sprite, f.sprite->sprite);
    EXPECT_TRUE(DrawsMirrored(*s)); // the body the ghost sits on faces left
    EXPECT_LT(s->sortingOrder, f.sprite->sortingOrder);
    EXPECT_NEAR(s->transform().position().x, -3, 1e-4f);
    EXPECT_NEAR(s->transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(s->color.b, 1.0f, 1e-3f); // the template's own tint, fading
    // The template's alpha is 0x8c / 255, about 0.549, so the copy must already be at or below
    // that value.
    EXPECT_LT(s->color.a, 0.56f);
}

TEST_F(GhostEffectTest, LayersAndOrdersOfBothSprites) {
    auto* second = engine::GameObject::Create("second", f.body)->AddComponent<engine::SpriteRenderer>();
    ghost->sprRenderer = second;
    // The first sprite takes the given order and the second goes one below it, so 30 gives 30 and
    // 29.
    ghost->SetSprSortingOrder(30);
    EXPECT_EQ(f.sprite->sortingOrder, 30);
    EXPECT_EQ(second->sortingOrder, 29);
    // Hiding moves the sprites to another sorting layer and does not disable them; showing them
    // puts the "CHARACTER" layer back.
    ghost->hideChar();
    EXPECT_EQ(f.sprite->sortingLayerName, "Default");
    EXPECT_EQ(second->sortingLayerName, "Default");
    ghost->showChar();
    EXPECT_EQ(f.sprite->sortingLayerName, "CHARACTER");
}

TEST_F(GhostEffectTest, DisablingTheFighterHandsItsAfterImagesBack) {
    ghost->RunGhostFx();
    // Nine steps with a copy at every fourth give the copies of steps 1, 5 and 9, and none of them
    // has reached its 15 frames yet.
    engine.StepFrames(9);
    EXPECT_EQ(world.Fx().CountSpawned(ghost->ghostPrefabs), 3);
    // The root is switched off while the ghost component sits on the body below it. No step
    // follows, so the copies have to be returned during this very call.
    f.root->SetActive(false);
    EXPECT_EQ(world.Fx().CountSpawned(ghost->ghostPrefabs), 0);
    EXPECT_TRUE(ghost->ghostList.empty());
}

// A fighter dressed as in battle: a cut-out rig under "body", its pose frozen so copies can be compared.
struct RigFighter {
    engine::GameObject* root;
    FighterLook look;
    GhostEffect* ghost;
    RigFighter(const char* form, int sortingBase, engine::Vector3 at, bool facingRight) {
        root = engine::GameObject::Create("Fighter");
        root->transform().localPosition = at;
        look = BuildFighterLook(root, form, sortingBase);
        look.animator->speed = 0;
        // The facing is set on the rig's top bone, not on the root, so the root's own position and
        // scale stay as they were.
        look.rig->topBone()->localScale.x = facingRight ? 1.0f : -1.0f;
        // Unlike in GhostEffectTest, no sprite renderer is assigned here: the copies have to come
        // from the parts of the rig.
        ghost = root->AddComponent<GhostEffect>();
    }
    // The fighter's drawn parts, in draw order.
    std::vector<engine::SpriteRenderer*> Parts() const {
        std::vector<engine::SpriteRenderer*> out;
        // Parts that are gone or have no sprite are left out. CopyParts applies the same sprite
        // rule, so index i means the same part in both lists.
        for (const auto& r : look.rig->partRenderers())
            if (r.Get() && !r->sprite.empty()) out.push_back(r.Get());
        // A stable sort keeps the rig's own sequence for parts with equal order, so the comparison
        // index by index gives the same pairs on every run.
        std::stable_sort(out.begin(), out.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        return out;
    }
    // Deliberately not sorted: the children are taken as they come, so the comparison with Parts
    // also checks that copies are filled in draw order. An index past the end of ghostList throws
    // instead of reading outside it.
    std::vector<engine::SpriteRenderer*> CopyParts(size_t ghostIndex) const {
        std::vector<engine::SpriteRenderer*> out;
        for (engine::Transform* c : ghost->ghostList.at(ghostIndex)->children())
            if (auto* s = c->gameObject().GetComponent<engine::SpriteRenderer>(); s && !s->sprite.empty())
                out.push_back(s);
        return out;
    }
    // Needs a list that is not empty and is sorted by order, since it simply reads the lowest
    // value from the front and the highest from the back.
    std::pair<int, int> OrderRange(const std::vector<engine::SpriteRenderer*>& parts) const {
        return {parts.front()->sortingOrder, parts.back()->sortingOrder};
    }
};

struct RigGhostTest : ::testing::Test {
    engine::Engine engine;
    EffectWorld world{engine};
};

TEST_F(RigGhostTest, AfterImageCopiesEveryPartInPlaceMirroredTintedAndBehind) {
    RigFighter f("kael", 100, {50, 20, 0}, false);
    engine.Step();
    f.ghost->RunGhostFx();
    engine.Step();
    ASSERT_EQ(f.ghost->ghostList.size(), 1u);
    const auto parts = f.Parts();
    const auto copy = f.CopyParts(0);
    ASSERT_GT(parts.size(), 10u);
    ASSERT_EQ(copy.size(), parts.size());
    // Every part must be moved back by this one amount. To clear the fighter it has to exceed the
    // span of the parts' orders: with parts at 100 to 120, a shift of 20 would put the top of the
    // copy level with the lowest part, while 21 puts it at 99.
    const int shift = parts[0]->sortingOrder - copy[0]->sortingOrder;
    EXPECT_GT(shift, parts.back()->sortingOrder - parts.front()->sortingOrder) << "wholly behind the fighter";
    const engine::Color tmpl{0x8f / 255.0f, 0xc8 / 255.0f, 1.0f, 0x8c / 255.0f}; // the after-image template
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->gameObject().name);
        EXPECT_EQ(copy[i]->sprite, parts[i]->sprite);
        EXPECT_EQ(copy[i]->sortingOrder, parts[i]->sortingOrder - shift) << "the fighter's own draw order";
        EXPECT_EQ(copy[i]->sortingLayerName, "CHARACTER");
        EXPECT_EQ(copy[i]->blend, engine::BlendMode::ADDITIVE);
        EXPECT_TRUE(DrawsMirrored(*copy[i])) << "faces left like the fighter";
        const engine::Affine2D a = parts[i]->transform().LocalToWorld(),
                               b = copy[i]->transform().LocalToWorld();
        EXPECT_NEAR(a.tx, b.tx, 1e-3f);
        EXPECT_NEAR(a.ty, b.ty, 1e-3f);
        EXPECT_NEAR(a.a, b.a, 1e-3f); // same turn and size along the part's own x
        EXPECT_NEAR(a.b, b.b, 1e-3f);
        // Sizes are compared without the sign, because one side may be mirrored by its scale and
        // the other by its flip flag.
        EXPECT_NEAR(std::fabs(a.Determinant()), std::fabs(b.Determinant()), 1e-3f);
        // The copy's colour is the part's own colour multiplied by the template's tint, so a white
        // part gets a green of 0xc8 / 255, about 0.784.
        EXPECT_NEAR(copy[i]->color.g, parts[i]->color.g * tmpl.g, 1e-3f);
        EXPECT_LE(copy[i]->color.a, tmpl.a);
    }
    // The copy stays where the fighter was and fades.
    const float alphaBefore = copy[0]->color.a;
    const engine::Vector3 placed = copy[0]->transform().position();
    // The fighter jumps 200 units away. A copy parented to the fighter would move along, one left
    // in the world does not.
    f.root->transform().localPosition.x += 200;
    engine.Step();
    EXPECT_LT(copy[0]->color.a, alphaBefore);
    EXPECT_NEAR(copy[0]->transform().position().x, placed.x, 1e-3f);
}

TEST_F(RigGhostTest, PooledCopiesAreReusedWithoutGrowing) {
    RigFighter f("kael", 100, {0, 0, 0}, true);
    engine.Step();
    f.ghost->RunGhostFx();
    // At one copy every four frames this is fifteen spawns, more than the ten preloaded copies, so
    // reuse has begun before the counting starts.
    engine.StepFrames(60);
    const size_t parts = f.Parts().size();
    std::map<engine::Transform*, int> childCounts;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        for (auto& g : f.ghost->ghostList) {
            // A copy seen for the first time gets the entry 0, which the next line replaces with
            // its present child count; later sightings are compared with that number.
            int& c = childCounts[g.Get()];
            if (c == 0) c = g->childCount();
            EXPECT_EQ(g->childCount(), c) << "a reused copy grew new parts";
        }
    }
    EXPECT_GE(childCounts.size(), 4u);
    EXPECT_LE(childCounts.size(), 10u) << "the preloaded copies are enough";
    // Exactly one child for each drawn part, so no copy carries spare or missing pieces.
    for (auto& [t, c] : childCounts)
        EXPECT_EQ(size_t(c), parts);
}

// Two fighters re-based by the hit, dead and win states: neither fighter's parts nor its after-images may
// interleave with the other fighter, and the victim (order 0) is drawn behind.
TEST_F(RigGhostTest, SortingOrdersKeepTwoFightersAndTheirAfterImagesApart) {
    struct Case {
        int playerOrder, npcOrder;
    };
    // Covers equal orders, one side at 0, and orders that differ by just one, each with either
    // fighter in front.
    for (Case c : {Case{2, 2}, Case{0, 2}, Case{2, 0}, Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(::testing::Message() << "player " << c.playerOrder << ", npc " << c.npcOrder);
        RigFighter p("kael", 100, {-50, 0, 0}, true), n("nyx", 0, {50, 0, 0}, false);
        engine.Step();
        // The orders are set before the emission starts, so the copies are made from parts that
        // already have their new orders.
        p.ghost->SetSprSortingOrder(c.playerOrder);
        n.ghost->SetSprSortingOrder(c.npcOrder);
        p.ghost->RunGhostFx();
        n.ghost->RunGhostFx();
        engine.Step();
        auto [pLo, pHi] = p.OrderRange(p.Parts());
        auto [nLo, nHi] = n.OrderRange(n.Parts());
        auto [pgLo, pgHi] = p.OrderRange(p.CopyParts(0));
        auto [ngLo, ngHi] = n.OrderRange(n.CopyParts(0));
        EXPECT_LT(pgHi, pLo);
        EXPECT_LT(ngHi, nLo);
        // Two ranges are apart when one ends below the start of the other. Sharing a single order
        // counts as overlap: 0 to 5 and 6 to 9 are apart, 0 to 5 and 5 to 9 are not.
        auto apart = [](int lo1, int hi1, int lo2, int hi2) { return hi1 < lo2 || hi2 < lo1; };
        EXPECT_TRUE(apart(pLo, pHi, nLo, nHi));
        EXPECT_TRUE(apart(pgLo, pgHi, nLo, nHi));
        EXPECT_TRUE(apart(ngLo, ngHi, pLo, pHi));
        // For equal orders the test does not say which fighter is in front, only that the two do
        // not mix.
        if (c.playerOrder < c.npcOrder) {
            EXPECT_LT(pHi, nLo) << "the victim is drawn behind";
        }
        if (c.npcOrder < c.playerOrder) {
            EXPECT_LT(nHi, pLo);
        }
        for (RigFighter* f : {&p, &n}) {
            // The copies belong to the pool and not to the fighter's own objects, so they are
            // handed back before the fighter is destroyed and the next case starts afresh.
            f->ghost->ClearGhosts();
            engine::Object::Destroy(f->root);
        }
        engine.Step();
    }
}

TEST_F(RigGhostTest, CutInLayersMoveEveryPartAndLaterAfterImages) {
    RigFighter f("kael", 0, {0, 0, 0}, true);
    engine.Step();
    // Hidden before the emission starts, so the copies must take their layer from the parts as
    // they are now, not from a fixed "CHARACTER" layer.
    f.ghost->hideChar();
    for (auto* s : f.Parts())
        EXPECT_EQ(s->sortingLayerName, "Default");
    f.ghost->RunGhostFx();
    engine.Step();
    for (auto* s : f.CopyParts(0))
        EXPECT_EQ(s->sortingLayerName, "Default");
    f.ghost->showChar();
    for (auto* s : f.Parts())
        EXPECT_EQ(s->sortingLayerName, "CHARACTER");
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
    // The fixed seed gives the same sequence of actions on every run, so a failure can be
    // repeated.
    engine::Random::InitState(1234);
    using rng = engine::Random;
    TestFighter* fighters[2] = {&a, &b};
    std::vector<std::string> templates;

    // Adds the copies in use to those waiting in the pool. The sum does not change when a copy is
    // taken or returned; it grows when the pool has to build another one.
    auto sizes = [&] {
        std::map<std::string, int> out;
        for (const std::string& p : templates)
            out[p] = world.Fx().CountSpawned(p) + world.Fx().CountAvailable(p);
        return out;
    };
    // The watched paths come from the first fighter's data, with the hit effects and the
    // after-image added by hand below.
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
    // Ten minutes of 60 seconds at 60 frames, which is 36000 steps.
    const int frames = 10 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        for (int k = 0; k < 2; ++k) {
            FighterEffectSpam& fx = *fighters[k]->fx;
            fighters[k]->Face(rng::Range(0, 2) == 0);
            // Values from 16 upwards do nothing, so each fighter acts on about two frames in five,
            // far more often than needed to bring any leak to light.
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
        // The first minute brings each pool to its usual peak, and these sizes serve as the
        // baseline for the remaining nine.
        if (frame == 60 * 60) afterOneMinute = sizes();
    }
    std::map<std::string, int> atEnd = sizes();
    for (const std::string& p : templates) {
        // Four extra copies allow for a rare pile-up of random actions after the first minute. The
        // fixed limit of 24 also catches a pool that was already too large when the baseline was
        // taken.
        EXPECT_LE(atEnd[p], afterOneMinute[p] + 4) << p;
        EXPECT_LE(atEnd[p], 24) << p;
    }
    // Once the fight stops, everything goes home.
    for (int k = 0; k < 2; ++k) {
        // Auras and held effects stay until they are told to go, so they are ended by hand. The
        // one-shot effects get five seconds to finish and return by themselves.
        fighters[k]->fx->ShowAura(false);
        fighters[k]->fx->ShowPowerUp(false);
        ghosts[k]->StopGhostFx();
    }
    engine.StepFrames(5 * 60);
    for (const std::string& p : templates)
        EXPECT_EQ(world.Fx().CountSpawned(p), 0) << p;
}

} // namespace

// The shipped fighters wire the after-images themselves: a dash in a real battle leaves copies of the whole
// rig, not nothing.
TEST(GhostEffectBattleTest, ADashInBattleLeavesWholeFighterAfterImages) {
    engine::Engine engine;
    StagedBattle battle(engine, {.assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets"});
    ASSERT_TRUE(battle.ReachFight());
    BaseCharacter* p = battle.player();
    // Ki is filled first so that a lack of it cannot be what prevents the dash. The check after
    // the state change confirms that the dash was really entered.
    p->SetKI(p->maxKI.Get());
    p->ChangeState(StateID::DASH_STATE, nullptr);
    ASSERT_EQ(p->currentStateID(), StateID::DASH_STATE);
    ASSERT_TRUE(p->ghostEffect);
    size_t most = 0, parts = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        // The highest values over the thirty frames are kept, because copies come and go and the
        // last frame alone could show few or none.
        most = std::max(most, p->ghostEffect->ghostList.size());
        for (auto& g : p->ghostEffect->ghostList)
            parts = std::max(parts, size_t(g->childCount()));
    }
    EXPECT_GE(most, 2u);
    EXPECT_GT(parts, 10u) << "every rig part, not one sprite";
}
