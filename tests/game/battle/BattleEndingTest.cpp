// Shipped battles (tables, stages, fighter templates and definitions, real controllers), headless: how a bout
// ends when both fighters go down, and the stages' ground as the skills see it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/sim/StagedBattle.h"
#include "game/skills/KiBlast.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"

using namespace vaeloria;

namespace {

struct Bout {
    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<StagedBattle> battle;
    bool ready = false;

    explicit Bout(int map = 1) {
        StagedBattle::Options options;
        options.map = map;
        options.assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets";
        battle = std::make_unique<StagedBattle>(engine, options);
        ready = battle->ok() && battle->ReachFight(60 * 15);
    }
    // The end sequence asked for the result page (the view group may not carry it yet).
    bool ResultReached() const {
        if (ViewManager::I()->currentViewIndex == ViewIndex::RewardView) return true;
        for (const auto& l : log.Lines())
            if (l.text.find("RewardView") != std::string::npos) return true;
        return false;
    }
    int StepUntilResult(int max = 60 * 20) {
        int n = 0;
        while (!ResultReached() && n < max) {
            engine.Step();
            ++n;
        }
        return n;
    }
};

// Both fighters knocked out, in the same frame or the winner finished by a skill still in flight during the
// end sequence: no winner stands up, and the bout still ends, as the player's loss, on the result page.
TEST(BattleEndingTest, ADoubleKnockOutEndsAsThePlayersLossOnTheResultPage) {
    for (int gap : {0, 90}) {
        SCOPED_TRACE(gap);
        Bout b;
        ASSERT_TRUE(b.ready);
        BaseCharacter* p = b.battle->player();
        BaseCharacter* n = b.battle->npc();
        GameManager::I()->isWin = true; // a stale result from an earlier bout
        n->SetHP(0);
        b.engine.StepFrames(gap);
        p->SetHP(0);
        ASSERT_TRUE(p->IsDead() && n->IsDead());
        b.StepUntilResult();
        EXPECT_TRUE(b.ResultReached()) << "the end sequence went on to the result";
        EXPECT_FALSE(GameManager::I()->isWin);
        EXPECT_NE(p->currentStateID(), StateID::WIN_STATE);
        EXPECT_NE(n->currentStateID(), StateID::WIN_STATE);
    }
}

// Every stage has its ground as a "MAP" collider: a blast fired into the floor ends there instead of flying
// on under it.
TEST(BattleEndingTest, EveryStageStopsABlastOnItsGround) {
    for (int map = 1; map <= 6; ++map) {
        SCOPED_TRACE(map);
        Bout b(map);
        ASSERT_TRUE(b.ready);
        int grounds = 0;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("MAP"))
            if (g->GetComponent<engine::BoxCollider2D>()) ++grounds;
        EXPECT_GE(grounds, 1);
        BaseCharacter* p = b.battle->player();
        engine::Transform* t = p->effectSpam->SpawnPrefab("Skills/ki_blast");
        ASSERT_NE(t, nullptr);
        t->SetPosition(p->transform().position() + engine::Vector3{0, 60, 0});
        t->SetRight({0.2f, -1, 0});
        auto* blast = t->gameObject().GetComponent<KiBlast>();
        ASSERT_NE(blast, nullptr);
        SpawnSkillData straight(0, true);
        blast->InitSkill(p, &straight);
        b.engine.StepFrames(30);
        EXPECT_TRUE(blast->endSkill) << "the ground took it";
        EXPECT_GT(t->position().y, -40) << "not under the floor";
    }
}

} // namespace
