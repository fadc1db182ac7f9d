// Whole fights with the shipped fighters, clips and effects, headless: what only shows over time or in the
// meeting of two real fighters.
// Ten minutes of autopilot-versus-bot fighting with the shipped fighters, clips and effects: every pool grows
// to its peak in the first minutes and then stays there. A leaked effect (one spawned and never returned,
// say by a looping clip event) would keep the pool growing for the whole fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/RigRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BodySpacing.h"
#include "game/battle/InGameManager.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/MapInfo.h"
#include "game/sim/BattleSimulation.h"

using namespace vaeloria;

TEST(SoakTest, EffectPoolsStayFlatOverTenMinutesOfFighting) {
    engine::LogCapture log;
    BattleChoice choice;
    choice.autopilot = true;
    choice.pilotLevel = 15;
    choice.npcLevel = 15;
    BattleSimulation sim(choice, 21);
    auto instances = [&] {
        engine::Pool* pool = sim.engine().Service<engine::PoolManager>().Find(FighterEffectSpam::POOL_NAME);
        return pool ? pool->CountInstances() : 0;
    };
    int atFiveMinutes = -1;
    while (sim.fightFrames() < BattleSimulation::STALEMATE_FRAMES - 1) {
        ASSERT_TRUE(sim.Step()) << "the fight must go on for ten minutes";
        // Nobody may win: the soak is about the effects of fighting, not about the end of the bout.
        InGameManager* m = InGameManager::Live();
        if (m && m->fightersReleased())
            for (BaseCharacter* f : {m->playerP1.Get(), m->npcP2.Get()})
                if (f) f->SetHP(f->maxHP.Get());
        // By five minutes every move (the multi-hit specials and their sparks too) has had its peaks.
        if (sim.fightFrames() == 5 * 60 * 60) atFiveMinutes = instances();
    }
    ASSERT_GT(atFiveMinutes, 0);
    // A new peak (both beams out at once for the first time) may add an instance or two later on.
    EXPECT_LE(instances(), atFiveMinutes + 4) << "effects pile up: some are spawned and never returned";
}

// Charging for long shows one aura, however many times the charge clip loops.
TEST(SoakTest, ALongChargeShowsOneAura) {
    engine::LogCapture log;
    BattleChoice choice;
    choice.mode = GameMode::TRAINING; // the opponent stays put
    BattleSimulation sim(choice, 5);
    while (!sim.fightStarted())
        ASSERT_TRUE(sim.Step());
    BaseCharacter* player = InGameManager::Live()->playerP1.Get();
    ASSERT_NE(player, nullptr);
    player->SetKI(0);
    auto& input = sim.engine().Service<engine::InputSystem>();
    input.SetScriptedButton(InputManager::BTN_CHARGE, true);
    engine::Pool* pool = sim.engine().Service<engine::PoolManager>().Find(FighterEffectSpam::POOL_NAME);
    ASSERT_NE(pool, nullptr);
    int most = 0, chargingFrames = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        ASSERT_TRUE(sim.Step());
        if (player->KI() > 50) player->SetKI(0); // never full: it keeps charging
        chargingFrames += player->currentStateID() == StateID::CHARGE_KI_STATE ? 1 : 0;
        most = std::max(most, pool->CountSpawned("Effects/aura_back"));
    }
    EXPECT_GT(chargingFrames, 5 * 60);
    EXPECT_EQ(most, 1);
}

// Knocked down is not dead: a fighter lying after a hard hit (the same clip as the dead one) keeps its
// colours; only the loser of the bout turns grey.
TEST(SoakTest, LyingAfterAHardHitKeepsTheFightersColours) {
    engine::LogCapture log;
    BattleChoice choice;
    choice.mode = GameMode::TRAINING;
    BattleSimulation sim(choice, 5);
    while (!sim.fightStarted())
        ASSERT_TRUE(sim.Step());
    BaseCharacter* npc = InGameManager::Live()->npcP2.Get();
    ASSERT_NE(npc, nullptr);
    auto* rig = npc->gameObject().GetComponentInChildren<engine::RigRenderer>(true);
    ASSERT_TRUE(rig && !rig->partRenderers().empty());
    npc->PlayAnimation(AnimationIndex::DEAD); // what the hard-hit landing plays
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(sim.Step());
    for (const auto& part : rig->partRenderers())
        if (const engine::SpriteRenderer* s = part.Get()) {
            EXPECT_NE(s->material.kind, engine::MaterialSpec::DEAD_TINT) << s->gameObject().name;
        }
}

// Bodies never rest inside each other: walked into, the two are eased apart, the one with room moving when
// the other stands at the stage's edge.
TEST(BodySpacingTest, FightersWalkedIntoEachOtherArePushedApartWithinTheStage) {
    struct Case {
        const char* name;
        bool atWall;
    };
    for (const Case& c : {Case{"mid-stage", false}, Case{"against the right wall", true}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        BattleChoice choice;
        choice.mode = GameMode::TRAINING; // the opponent stands still
        BattleSimulation sim(choice, 7);
        while (!sim.fightStarted())
            ASSERT_TRUE(sim.Step());
        InGameManager* m = InGameManager::Live();
        BaseCharacter* p = m->playerP1.Get();
        BaseCharacter* n = m->npcP2.Get();
        MapInfo* map = m->currentMap.Get();
        ASSERT_TRUE(p && n && map);
        // Half widths of the two hurt boxes as the skins size them (they differ from fighter to fighter).
        auto halfWidth = [](BaseCharacter* f) {
            const engine::BoxCollider2D* box = f->moveHandler->bodyBoxCollider.Get();
            return box ? box->size.x * std::fabs(box->transform().lossyScale().x) / 2 : 0.0f;
        };
        const float half = halfWidth(n);
        ASSERT_GT(half, 20.0f);
        const float keep = (halfWidth(p) + half) * BodySpacing::SPACING;
        float x = c.atWall ? map->limitMoveRight - half : 0.0f;
        n->transform().SetPosition({x, n->transform().position().y, 0});
        p->transform().SetPosition({x - 10, n->transform().position().y, 0});
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(sim.Step());
        float nx = n->transform().position().x, px = p->transform().position().x;
        // Measured between the roots; the idle pose carries the boxes a few units either way.
        EXPECT_GE(nx - px, keep - 8.0f);
        EXPECT_LE(nx + half, map->limitMoveRight + 1.0f) << "pushed through the wall";
        if (c.atWall) {
            EXPECT_NEAR(nx, x, 1.0f) << "the one at the wall stays";
        }
    }
}
