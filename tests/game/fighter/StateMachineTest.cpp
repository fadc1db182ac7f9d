/*
 * Exercises BaseCharacter through two ProbeFighters linked as opponents, whose states do nothing
 * but write to one log. The state tests call ChangeState or ChangeQueueState and compare the log,
 * the current id and the alerts that reached the other fighter. The remaining tests cover the HP
 * and KI setters with their hub texts, the pause broadcast, and clip events sent by name. SetUp
 * clears the log, and tests clear it again after their own preparation so that only the calls
 * under test remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameBattleContext.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"

using namespace vaeloria;

namespace {
// Shared by both fighters, and an entry does not say whose state wrote it, so a test should drive
// one fighter at a time between clears.
std::vector<std::string> g_log;

struct ProbeState : BasicState {
    explicit ProbeState(StateID id) : BasicState(id) {}
    void EnterState(StateParamPtr) override { g_log.push_back("enter " + std::to_string(int(ID()))); }
    void ExitState() override { g_log.push_back("exit " + std::to_string(int(ID()))); }
    void RefreshState(StateParamPtr) override { g_log.push_back("refresh " + std::to_string(int(ID()))); }
};

// A fighter whose table holds probes for the states a test needs; missing ids stay empty, as on the NPC.
struct ProbeFighter : BaseCharacter {
    // The ids of states the opponent changed to, in order; AlertBOT only records them and does not
    // call the base.
    std::vector<StateID> alerts;
    int deaths = 0;
    int updates = 0;
    void Fill(std::initializer_list<StateID> ids) {
        for (StateID id : ids)
            allState[size_t(id)] = std::make_unique<ProbeState>(id);
    }
    void AlertBOT(StateID s) override { alerts.push_back(s); }
    void OnDead() override {
        // Counts first, then lets the base run, because the HP test expects the base to write the
        // final 0 to the hub.
        ++deaths;
        BaseCharacter::OnDead();
    }
    void _Update() override { ++updates; }
};

struct StateMachineTest : ::testing::Test {
    engine::Engine engine;
    ProbeFighter* player = engine::GameObject::Create("player")->AddComponent<ProbeFighter>();
    ProbeFighter* npc = engine::GameObject::Create("npc")->AddComponent<ProbeFighter>();
    void SetUp() override {
        g_log.clear();
        BattleContext::Install(&InGameBattleContext::Instance()); // as the game's set-up does
        player->opponent = npc;
        npc->opponent = player;
        using S = StateID;
        // The player gets the attack, teleport and dash entries that the NPC lacks. The test of an
        // empty entry depends on DASH_STATE staying out of the NPC's list.
        player->Fill({S::INTRO, S::IDLE_STATE, S::CHARGE_KI_STATE, S::SUPER_ATK_BEGIN_STATE,
                      S::SUPER_ATK_STATE, S::TELEPORT_STATE, S::DASH_STATE, S::DEAD_STATE, S::WIN_STATE});
        npc->Fill({S::INTRO, S::IDLE_STATE, S::DEAD_STATE, S::WIN_STATE});
    }
};
} // namespace

// INTRO is number 1 and IDLE_STATE number 2. The first change starts from NULL_STATE, so no exit
// comes before "enter 1".
TEST_F(StateMachineTest, ChangeStateExitsEntersAndAlertsTheOpponent) {
    EXPECT_EQ(player->currentStateID(), StateID::NULL_STATE);
    player->OnIntro();
    player->OnStartFight();
    EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter 1", "exit 1", "enter 2"}));
    EXPECT_EQ(npc->alerts, (std::vector<StateID>{StateID::INTRO, StateID::IDLE_STATE}));
    g_log.clear();
    player->ChangeState(StateID::IDLE_STATE, nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit 2", "enter 2"})) << "re-entering runs exit and enter";
}

TEST_F(StateMachineTest, MissingTableEntryLeavesCurrentStateRunning) {
    npc->ChangeState(StateID::IDLE_STATE, nullptr);
    g_log.clear();
    npc->ChangeState(StateID::DASH_STATE, nullptr);
    EXPECT_EQ(npc->currentStateID(), StateID::IDLE_STATE);
    // An empty log means the lookup fails before the running state is exited; otherwise "exit 2"
    // would appear and the fighter would have left idle.
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(npc->CanEnterState(StateID::DASH_STATE));
    EXPECT_TRUE(npc->CanEnterState(StateID::IDLE_STATE));
}

TEST_F(StateMachineTest, MissedOpenerLeavesFollowUpQueuedForTheNextChain) {
    player->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    // Charging queues the strong attack behind its opener; the opener misses and ends in idle.
    player->queueState = StateID::SUPER_ATK_STATE;
    // Neither of these changes touches queueState: only ChangeQueueState uses it up.
    player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE, nullptr);
    player->ChangeState(StateID::IDLE_STATE, nullptr);
    EXPECT_EQ(player->queueState, StateID::SUPER_ATK_STATE);
    // A later teleport ends in the queued strong attack instead of idle.
    player->ChangeState(StateID::TELEPORT_STATE, nullptr);
    // Enters the queued state and then clears both the id and its parameter, so the same follow-up
    // cannot run twice.
    player->ChangeQueueState();
    EXPECT_EQ(player->currentStateID(), StateID::SUPER_ATK_STATE);
    EXPECT_EQ(player->queueState, StateID::NULL_STATE);
    EXPECT_EQ(player->queueParam, nullptr);
}

TEST_F(StateMachineTest, EmptyQueueKeepsTheCurrentState) {
    player->ChangeState(StateID::DASH_STATE, nullptr);
    // Nothing was queued, so this must neither leave the dash nor enter NULL_STATE.
    player->ChangeQueueState();
    EXPECT_EQ(player->currentStateID(), StateID::DASH_STATE);
}

TEST_F(StateMachineTest, DeadFighterIgnoresEveryChange) {
    player->ChangeState(StateID::DEAD_STATE, nullptr);
    // Set by hand, since the probe for DEAD_STATE only logs. It has to follow the change to
    // DEAD_STATE, which the flag would otherwise block.
    player->_isDead = true;
    g_log.clear();
    // IDLE_STATE and WIN_STATE are both in the player's table, so the refusals come from the flag
    // and not from an empty entry.
    player->queueState = StateID::IDLE_STATE;
    player->ChangeState(StateID::WIN_STATE, nullptr);
    player->ChangeQueueState();
    player->ChangeState(StateID::IDLE_STATE, nullptr);
    EXPECT_EQ(player->currentStateID(), StateID::DEAD_STATE);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(StateMachineTest, HpAndKiSettersFollowTheirRules) {
    auto* hub = player->gameObject().AddComponent<Hub>();
    player->hub = hub;
    // The limits are set before the values because the setters clamp and format against them: 250
    // is cut to 100, and 42.9 of 100 shows as "42%".
    player->maxHP = 1000;
    player->maxKI = 100.0f;
    player->SetKI(250.0f);
    EXPECT_FLOAT_EQ(player->KI(), 100.0f);
    EXPECT_TRUE(player->IsMaxKi());
    EXPECT_EQ(hub->kiText, "100%");
    player->SetKI(42.9f);
    EXPECT_EQ(hub->kiText, "42%") << "the read-out truncates";
    player->SetHP(640);
    EXPECT_EQ(hub->hpText, "640/1000");
    EXPECT_EQ(player->deaths, 0);
    // Going below zero triggers OnDead once; the earlier 640 did not.
    player->SetHP(-5);
    EXPECT_EQ(player->deaths, 1);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(hub->hpText, "0/1000") << "the base OnDead shows 0, the setter does not show -5";
}

TEST_F(StateMachineTest, PauseBroadcastSparesTheCaller) {
    engine.Step();
    // The pause is sent by the player, who keeps updating for all 3 frames while the NPC's count
    // stands still.
    player->PauseGame(true);
    EXPECT_FALSE(InGameGUI::I()->pauseButtonShown);
    int p = player->updates, n = npc->updates;
    engine.StepFrames(3);
    EXPECT_EQ(player->updates, p + 3);
    EXPECT_EQ(npc->updates, n);
    player->PauseGame(false);
    // The caller can be paused again once it lifts its own pause, and the static call below relies
    // on that.
    EXPECT_TRUE(player->canBePause);
    EXPECT_TRUE(InGameGUI::I()->pauseButtonShown);
    engine.Step();
    EXPECT_EQ(npc->updates, n + 1);
    // The next broadcast reaches the former caller too.
    InGameManager::PauseGame(true);
    engine.Step();
    // The count is 3 from the frames during the player's own pause plus 1 after it; the step under
    // the second pause adds none.
    EXPECT_EQ(player->updates, p + 4);
    InGameManager::PauseGame(false);
}

TEST_F(StateMachineTest, ClipEventsSelectHitDataAndRefresh) {
    auto info = std::make_shared<CharacterInfo>();
    HitData a;
    a.index = HitDataIndexName::ATK_COMBO_2;
    a.Name = "second";
    info->hitDataList = {a};
    player->fighterData = info;
    // A refresh goes to the current state, so one has to be running; the log is then cleared to
    // drop its enter entry.
    player->ChangeState(StateID::IDLE_STATE, nullptr);
    g_log.clear();
    // The handler is found by its name as text, so renaming the method means changing this string
    // as well.
    player->gameObject().SendMessage("SetHitDataAndRefresh", int(HitDataIndexName::ATK_COMBO_2));
    EXPECT_EQ(player->currentHitDataIndex, HitDataIndexName::ATK_COMBO_2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"refresh 2"}));
    player->gameObject().SendMessage("SetHitDataIndex", int(HitDataIndexName::KI_BLAST));
    EXPECT_EQ(player->currentHitDataIndex, HitDataIndexName::KI_BLAST);
    ASSERT_NE(player->GetHitData(HitDataIndexName::ATK_COMBO_2), nullptr);
    EXPECT_EQ(player->GetHitData(HitDataIndexName::ATK_COMBO_2)->Name, "second");
    // The current index may name hit data that the fighter does not have; the lookup then gives
    // null.
    EXPECT_EQ(player->GetHitData(HitDataIndexName::KI_BLAST), nullptr);
}
