/*
 * Checks fighters as they are assembled from templates, not hand-built pairs. One test looks at
 * the wiring of both templates; the other plays a short fight through the engine loop. There
 * scripted input moves the player and starts a punch, the punch clip brings the fist's attack box
 * into play, and the blow comes back as lost health, HUD text, a reaction and a report to the
 * punching state. The expected damage is computed from the loaded definition, so the test does not
 * depend on its numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FighterTestSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/CheckAtkCollider.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

constexpr int PUNCH = engine::Animator::StringToHash("Atk_Combo_0"); // the rig's first combo blow

// Stand-ins for the real locomotion and attack states, kept to what this battle needs: walk with the stick,
// start a punch on "ATK", return to idle when the clip ends.
struct WalkState : BasicState {
    // Not owned: the fighter owns the state through allState, so the parent outlives it.
    PlayerControl* parent;
    WalkState(StateID id, PlayerControl* p) : BasicState(id), parent(p) {}
    void ExcuseState() override {
        InputManager& in = *parent->inputCtr;
        // Attack is checked before movement and returns at once, because after ChangeState this is
        // no longer the current state and must not move the fighter as well.
        if (in.attack) {
            parent->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
            return;
        }
        parent->moveHandler->Move({in.moveX * parent->MoveSpeed().x * engine::Time::deltaTime, 0});
        parent->UpdateFacingEnemy();
    }
};

struct PunchState : BasicState {
    PlayerControl* parent;
    int landed = 0;
    PunchState(PlayerControl* p) : BasicState(StateID::ATTACK_COMBO_0_STATE), parent(p) {}
    void EnterState(StateParamPtr) override { parent->PlayAnimation(PUNCH); }
    void RefreshState(StateParamPtr p) override {
        // The parameter may be null or of another type, which the cast turns into null. Only
        // reports of a landed blow count, so a blocked one would leave the counter at 0.
        if (auto r = std::dynamic_pointer_cast<AtkStateParam>(p); r && r->isHitOP) ++landed;
    }
    void CheckNextState() override {
        if (parent->animator->IsFinished()) parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
};

struct FighterSceneTest : ::testing::Test {
    FighterWorld world;
    // Must stay below world: members are initialised in order of declaration, and this reference
    // comes from the world's engine.
    engine::InputSystem& input = world.engine.Service<engine::InputSystem>();
};

TEST_F(FighterSceneTest, TemplatesCarryBodyColliderShadowAndLayers) {
    for (const char* path : {"Characters/PLAYER", "Characters/AI"}) {
        SCOPED_TRACE(path);
        engine::GameObject* g = engine::Templates::Instantiate(path);
        ASSERT_TRUE(g) << engine::Templates::LastError().message;
        auto* fighter = g->GetComponent<FighterControl>();
        ASSERT_TRUE(fighter);
        ASSERT_GT(g->transform().childCount(), 0);
        EXPECT_EQ(g->transform().GetChild(0)->gameObject().name, "body") << "the mirrored body comes first";
        EXPECT_EQ(fighter->bodyTrans.Get(), g->transform().GetChild(0));
        ASSERT_TRUE(fighter->shadowTrans);
        engine::Transform* body = g->transform().Find("body/BODY");
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->gameObject().GetComponent<engine::BoxCollider2D>());
        EXPECT_TRUE(body->gameObject().GetComponent<HitboxArea>());
        auto* move = g->GetComponent<FighterMoveController2D>();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->bodyBoxCollider.Get(), body->gameObject().GetComponent<engine::BoxCollider2D>());
        EXPECT_TRUE(g->GetComponent<engine::Animator>());
        // The expectations below depend on this flag, so one loop can cover both sides: each body
        // is on its own layer and each mask names the other side's.
        bool player = dynamic_cast<PlayerControl*>(fighter) != nullptr;
        EXPECT_EQ(body->gameObject().layer, player ? GameLayers::PLAYER_BODY : GameLayers::NPC_BODY);
        EXPECT_EQ(fighter->opMask, player ? GameLayers::NPC_BODY_MASK : GameLayers::PLAYER_BODY_MASK);
        EXPECT_EQ(move->EnemyMask, fighter->opMask);
        // The bot component has to be on the AI template and absent from the player's.
        EXPECT_EQ(player, g->GetComponent<BOTControl>() == nullptr);
    }
}

TEST_F(FighterSceneTest, ScriptedPlayerWalksAttacksAndLandsExactlyOneComputedBlow) {
    world.map->limitMoveleft = -400;
    world.map->limitMoveRight = 400;
    auto* pg = engine::Templates::Instantiate("Characters/PLAYER");
    auto* ng = engine::Templates::Instantiate("Characters/AI");
    ASSERT_TRUE(pg && ng);
    pg->transform().localPosition = {-150, 40, 0};
    ng->transform().localPosition = {100, 40, 0};
    auto* player = pg->GetComponent<PlayerControl>();
    auto* npc = ng->GetComponent<NpcControl>();

    player->InitFighter(FighterWorld::Row(ALPHA));
    npc->InitFighter(FighterWorld::Row(BETA));
    player->opponent = npc;
    npc->opponent = player;
    // The rig brought the hurt box and the attack boxes; the fighter armed them for its side.
    ASSERT_TRUE(player->look.ok());
    engine::Transform* fist = player->look.rig->Node("atk_hand_r");
    ASSERT_TRUE(fist);
    ASSERT_TRUE(fist->gameObject().GetComponent<CheckAtkCollider>());
    EXPECT_EQ(fist->gameObject().layer, GameLayers::PLAYER_ATK);
    engine::Transform* hurt = npc->look.rig->Node("BODY");
    ASSERT_TRUE(hurt);
    EXPECT_EQ(hurt->gameObject().layer, GameLayers::NPC_BODY);
    // The mover must use the rig's box, since walls and opponents would otherwise be measured
    // against a body other than the one that gets hit.
    EXPECT_EQ(npc->moveHandler->bodyBoxCollider.Get(),
              hurt->gameObject().GetComponent<engine::BoxCollider2D>());

    // Placed in the table before OnIntro and OnStartFight, so the fight already begins with these
    // states.
    player->allState[size_t(StateID::IDLE_STATE)] = std::make_unique<WalkState>(StateID::IDLE_STATE, player);
    auto punchOwned = std::make_unique<PunchState>(player);
    // Taken before the move, which leaves punchOwned null. It stays valid as long as the player
    // keeps this state in its table.
    PunchState* punch = punchOwned.get();
    player->allState[size_t(StateID::ATTACK_COMBO_0_STATE)] = std::move(punchOwned);
    player->OnIntro();
    npc->OnIntro();
    player->OnStartFight();
    npc->OnStartFight();

    // Walk right until the fist reaches the NPC's body.
    input.SetScriptedAxis("Horizontal", 1);
    int frames = 0;
    // The frame limit makes a player that never arrives fail the test instead of hanging it.
    while (player->transform().position().x < 45 && frames < 300) {
        world.engine.Step();
        ++frames;
    }
    ASSERT_LT(frames, 300);
    EXPECT_TRUE(player->isFacingRight);
    EXPECT_EQ(npc->HP(), 1000) << "walking does not hurt";
    input.SetScriptedAxis("Horizontal", 0);
    world.engine.Step();

    // The state called ATTACK_COMBO_0 strikes with the record ATK_COMBO_1; the two are numbered
    // one apart.
    const HitData* hit = player->GetHitData(HitDataIndexName::ATK_COMBO_1);
    ASSERT_TRUE(hit);
    int expected = int(std::trunc(float(int(hit->damageType)) * player->damage_base.Get()));
    // With zero expected damage the health check below would pass even if no blow had landed.
    ASSERT_GT(expected, 0);

    input.SetScriptedButton("ATK", true);
    world.engine.Step();
    // Released after one frame, because WalkState would start another punch on returning to idle
    // if the button were still down, and the count of one would fail.
    input.SetScriptedButton("ATK", false);
    // Has to be long enough for both the punch clip and the victim's stun to run out, since both
    // fighters are expected back in idle.
    world.engine.StepFrames(40);

    EXPECT_EQ(punch->landed, 1) << "one activation of the box lands one blow";
    EXPECT_EQ(npc->HP(), 1000 - expected);
    EXPECT_EQ(npc->_dame, expected);
    EXPECT_EQ(world.p2Hub->hpText, std::to_string(1000 - expected) + "/1000");
    EXPECT_EQ(npc->currentStateID(), StateID::IDLE_STATE)
        << "the normal reaction ran its stun time and ended";
    EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE) << "the punch ended";
    EXPECT_FALSE(fist->gameObject().activeSelf());
    EXPECT_TRUE(npc->botControl->alertFlag == BOTControl::NONE) << "cleared every NPC frame";
}

} // namespace
