// The power-up, transformation, special-skill and special-combo states on the shipped fighter templates and
// definitions (the player Kael with a next form, the NPC Mira), with the real skill and effect templates.
#include <gtest/gtest.h>

#include <set>

#include "KiStatesTestSupport.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/fighter/states/power/PlayerPowerUpState.h"
#include "game/fighter/states/power/PlayerTransformState.h"
#include "game/fighter/states/special/SpecialComboBeginState.h"
#include "game/fighter/states/special/SpecialSkillState.h"
#include "game/services/RQ_Interface.h"
#include "game/skills/KiGhostSpecial.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

struct PowerWorld : KiWorld {
    PowerWorld() {
        for (auto& r : ConfigDataManager::configWarriorPower->records)
            r.KiRecoverSpeed = 30;
        // The next form is owned (the tables' ALPHA_UP) and the ki on hand is plenty.
        player->canTransform = player->UpFormInfo != nullptr;
        npc->canTransform = false;
    }
    const ChargeEnergyData& PData() const { return player->fighterData->chargeEnergyData; }
    const ChargeEnergyData& NData() const { return npc->fighterData->chargeEnergyData; }
};

// The thresholds are "at least": exactly the ki needed is enough, a hair less is not.
TEST(PowerStatesTest, ThresholdsAreMetByExactlyTheKiNeeded) {
    PowerWorld w;
    const float up = w.PData().powerUpNeedKi;
    ASSERT_GT(up, 0);
    w.player->addKiVol = up - 0.01f;
    EXPECT_FALSE(w.player->CanEnterState(StateID::POWER_UP_STATE));
    w.player->addKiVol = up;
    EXPECT_TRUE(w.player->CanEnterState(StateID::POWER_UP_STATE));
    EXPECT_FALSE(w.player->CanEnterState(StateID::TRANSFORM_STATE)) << "the power-up comes first";

    w.npc->canTransform = true;
    w.npc->UpFormInfo = w.player->UpFormInfo;
    w.npc->addKiVol = w.NData().powerUpNeedKi;
    EXPECT_TRUE(w.npc->CanEnterState(StateID::POWER_UP_STATE));
    w.npc->addKiVol = w.NData().tranformNeedKi;
    EXPECT_TRUE(w.npc->CanEnterState(StateID::TRANSFORM_STATE)) << "the NPC needs no power-up first";
}

// The player's road: charge, power up (the gauge restarts at 0 %), charge again toward the transformation,
// transform (0 % again); a form's health is carried in.
TEST(PowerStatesTest, PlayerPowersUpThenTransformsAndTheGaugeRestartsEachTime) {
    PowerWorld w;
    InputGUIHandle* gui = InputGUIHandle::I();
    const int levelBefore = w.player->levelPowerInfo->id;
    w.player->addKiVol = w.PData().powerUpNeedKi;
    gui->UpdateTransform(1.0f);
    w.Run(2, w.PressAt(InputManager::BTN_TRANSFORM_POWER, {w.frame}));
    ASSERT_EQ(w.player->currentStateID(), StateID::POWER_UP_STATE);
    EXPECT_EQ(gui->per_up, 0) << "the gauge restarts at 0 %";
    EXPECT_FLOAT_EQ(w.player->addKiVol, 0);
    w.RunWhile(w.player, StateID::POWER_UP_STATE);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(w.player->levelPowerInfo->id, levelBefore + 1);
    EXPECT_FALSE(w.player->canPowerUp);

    // Charging fills the gauge toward the transformation now.
    w.player->SetKI(10);
    w.input.SetScriptedButton(InputManager::BTN_CHARGE, true);
    w.Run(60);
    ASSERT_GT(w.player->addKiVol, 0);
    EXPECT_EQ(gui->per_up, InputGUIHandle::GaugePercent(w.player->addKiVol / w.PData().tranformNeedKi));
    w.input.SetScriptedButton(InputManager::BTN_CHARGE, false);
    w.Run(2);

    w.player->addKiVol = w.PData().tranformNeedKi;
    const int hpLeft = 5;
    w.player->SetHP(hpLeft);
    ASSERT_TRUE(w.player->canTransform);
    ASSERT_FALSE(w.player->canPowerUp);
    ASSERT_TRUE(w.player->CanEnterState(StateID::TRANSFORM_STATE)) << w.player->addKiVol;
    w.Run(2, w.PressAt(InputManager::BTN_TRANSFORM_POWER, {w.frame}));
    ASSERT_EQ(w.player->currentStateID(), StateID::TRANSFORM_STATE);
    EXPECT_EQ(gui->per_up, 0);
    EXPECT_EQ(w.cam->Count("target"), 1) << "a cut-in";
    const int maxBefore = w.player->maxHP.Get();
    w.RunWhile(w.player, StateID::TRANSFORM_STATE);
    EXPECT_EQ(w.player->fighterInfo->config_asset, "kael_ascended");
    EXPECT_TRUE(w.player->canPowerUp) << "the new form has its own power-up";
    EXPECT_EQ(w.player->HP(), hpLeft - maxBefore + w.player->maxHP.Get());
    EXPECT_EQ(w.cam->Count("all"), 1) << "the cut-in ended";
    EXPECT_FALSE(w.npc->_isPause);
}

// The NPC keeps its addKiVol through its power-up, so the ki charged before counts toward its
// transformation, and it transforms without powering up at all.
TEST(PowerStatesTest, NpcKeepsItsChargeThroughThePowerUpAndTransformsWithoutOne) {
    for (bool powerUpFirst : {true, false}) {
        SCOPED_TRACE(powerUpFirst);
        PowerWorld w;
        w.npc->canTransform = true;
        w.npc->UpFormInfo = w.player->UpFormInfo;
        const float kept = w.NData().tranformNeedKi;
        w.npc->addKiVol = kept;
        if (powerUpFirst) {
            w.npc->ChangeState(StateID::POWER_UP_STATE, nullptr);
            w.RunWhile(w.npc, StateID::POWER_UP_STATE);
            EXPECT_FLOAT_EQ(w.npc->addKiVol, kept);
            EXPECT_FALSE(w.npc->canPowerUp);
        }
        ASSERT_TRUE(w.npc->CanEnterState(StateID::TRANSFORM_STATE));
        w.npc->ChangeState(StateID::TRANSFORM_STATE, nullptr);
        w.RunWhile(w.npc, StateID::TRANSFORM_STATE);
        EXPECT_EQ(w.npc->fighterInfo->config_asset, "kael_ascended");
        EXPECT_FLOAT_EQ(w.npc->addKiVol, 0);
    }
}

// A new form with less maximum health than the fighter has lost never kills: at least 1 HP is carried.
TEST(PowerStatesTest, AChangeOfFormNeverKills) {
    PowerWorld w;
    for (auto& r : ConfigDataManager::configWarriorPower->records)
        if (r.id == 3) r.max_hp = 200; // the next form's row, far below the 1000 of form 1
    w.player->canPowerUp = false;
    w.player->addKiVol = w.PData().tranformNeedKi;
    w.player->SetHP(100);
    w.player->ChangeState(StateID::TRANSFORM_STATE, nullptr);
    w.RunWhile(w.player, StateID::TRANSFORM_STATE);
    EXPECT_FALSE(w.player->IsDead());
    EXPECT_EQ(w.player->HP(), 1);
    EXPECT_EQ(w.player->maxHP.Get(), 200);
}

TEST(PowerStatesTest, DeveloperModeLowersThePlayersThresholdsTo20AndCountersAtOnce) {
    PowerWorld w;
    auto* facade = engine::GameObject::Create("RQ")->AddComponent<RQ_Interface>();
    facade->devMode = true;
    w.player->addKiVol = 20;
    EXPECT_TRUE(w.player->CanEnterState(StateID::POWER_UP_STATE));
    w.player->canPowerUp = false;
    EXPECT_TRUE(w.player->CanEnterState(StateID::TRANSFORM_STATE));
    w.npc->addKiVol = 20;
    EXPECT_FALSE(w.npc->CanEnterState(StateID::POWER_UP_STATE)) << "the NPC's thresholds stay";

    // The counter fires without a blow to answer.
    w.player->ChangeState(StateID::COUNTER_STATE, nullptr);
    EXPECT_NE(w.player->currentStateID(), StateID::COUNTER_STATE);
    EXPECT_TRUE(w.player->currentStateID() == StateID::COUNTER_ATK_0_STATE ||
                w.player->currentStateID() == StateID::TELEPORT_STATE);
    facade->devMode = false;
    w.player->ChangeState(StateID::IDLE_STATE, nullptr);
    w.player->ChangeState(StateID::COUNTER_STATE, nullptr);
    EXPECT_EQ(w.player->currentStateID(), StateID::COUNTER_STATE) << "outside developer mode it waits";
}

// --- special skill ------------------------------------------------------------------------------------

struct SpecialWorld : KiWorld {
    SpecialSkillState* Special(BaseCharacter* f) {
        return KiWorld::State<SpecialSkillState>(f, StateID::SPECIAL_SKILL_STATE);
    }
    // The player throws Juno's four hanging ghosts, released `delay` seconds apart.
    void HangingGhosts(float delay) {
        auto data = MeleeWorld::EditData(player);
        auto juno = LoadCharacterInfo("juno");
        ASSERT_TRUE(juno);
        data->specialSkillData = juno->specialSkillData;
        data->specialSkillData.activeDelayTime = delay;
        ASSERT_TRUE(data->specialSkillData.needActiveSkill);
        player->LoadStateData();
    }
};

TEST(SpecialSkillStateTest, HangingProjectilesAreReleasedOneEveryDelayFromActiveTimeOrAllTogether) {
    for (float delay : {0.25f, 0.0f}) {
        SCOPED_TRACE(delay);
        SpecialWorld w;
        w.HangingGhosts(delay);
        w.npc->transform().localPosition = {1400, 20, 0}; // far: the ghosts must not hit meanwhile
        const SpecialSkillData& d = w.Special(w.player)->stateData;
        const float kiBefore = w.player->KI();
        w.player->ChangeState(StateID::SPECIAL_SKILL_STATE, nullptr);
        EXPECT_FLOAT_EQ(w.player->KI(), kiBefore - d.kiCost);
        // Each ghost wakes 0.2 s after its release: the wake times are spaced as the releases are.
        std::vector<float> wakes;
        std::set<KiGhostSpecial*> seen;
        w.Run(int((d.endTime + 0.1f) * 60), [&](int) {
            for (KiGhostSpecial* g : w.Live<KiGhostSpecial>(w.player))
                if (g->IsActivedSkill() && seen.insert(g).second) wakes.push_back(engine::Time::time);
        });
        ASSERT_EQ(wakes.size(), d.projectile.size()) << "every ghost was let go";
        EXPECT_NEAR(wakes.front() - KiGhostSpecial::WAKE_DELAY, d.activeTime, 3.0f / 60) << "from activeTime";
        for (size_t i = 1; i < wakes.size(); ++i)
            EXPECT_NEAR(wakes[i] - wakes[i - 1], delay, 1.5f / 60);
    }
}

TEST(SpecialSkillStateTest, ProjectilesAlternateTheirCurveAndUnreleasedOnesGoWhenTheStateIsCut) {
    SpecialWorld w;
    w.HangingGhosts(0.25f);
    SpecialSkillState* s = w.Special(w.player);
    w.player->ChangeState(StateID::SPECIAL_SKILL_STATE, nullptr);
    std::vector<float> arcs;
    int spawned = 0;
    w.Run(int(1.45f * 60), [&](int) {
        if (s->spawnProjectileIndex != spawned) {
            spawned = s->spawnProjectileIndex;
            arcs.push_back(s->lastArc);
        }
    });
    ASSERT_EQ(arcs.size(), 4u);
    for (size_t i = 0; i < arcs.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_GE(arcs[i], 10);
            EXPECT_LE(arcs[i], 24);
        } else {
            EXPECT_GE(arcs[i], -25);
            EXPECT_LE(arcs[i], -11);
        }
        EXPECT_EQ(arcs[i], std::floor(arcs[i])) << "whole degrees";
    }
    EXPECT_EQ(w.Live<KiGhostSpecial>(w.player).size(), 4u);
    EXPECT_EQ(w.cam->Count("target"), 1);
    // A hit before the release: the hanging ghosts are destroyed and the cut-in ends.
    w.player->ChangeState(StateID::HIT_NORMAL_STATE,
                          std::make_shared<HitSatetParam>(engine::Vector3{-1, 0, 0},
                                                          w.npc->GetHitData(HitDataIndexName::ATK_COMBO_1),
                                                          1.0f));
    w.Run(1);
    EXPECT_TRUE(w.Live<KiGhostSpecial>(w.player).empty());
    EXPECT_EQ(w.cam->Count("all"), 1);
    EXPECT_FALSE(w.npc->_isPause);
}

// --- special combo -------------------------------------------------------------------------------------

struct ComboWorld : KiWorld {
    explicit ComboWorld(const char* donor, engine::Vector3 p1 = {-150, 20, 0},
                        engine::Vector3 p2 = {250, 20, 0})
        : KiWorld(p1, p2) {
        // The player takes the special combo of a shipped Combo fighter.
        auto data = MeleeWorld::EditData(player);
        auto from = LoadCharacterInfo(donor);
        EXPECT_TRUE(from);
        data->SpecialSkillType = SpecialSkillType::Combo;
        data->SpecialComboBeginData = from->SpecialComboBeginData;
        data->specialComboSkillData = from->specialComboSkillData;
        for (const HitData& h : from->hitDataList)
            if (h.index == HitDataIndexName::SPECIAL_COMBO_0 ||
                h.index == HitDataIndexName::SPECIAL_COMBO_END)
                data->hitDataList.push_back(h);
        player->SpecialSkillType = SpecialSkillType::Combo;
        player->LoadStateData();
    }
    SpecialComboBeginState* Opener() {
        return KiWorld::State<SpecialComboBeginState>(player, StateID::SPECIAL_COMBO_BEGIN);
    }
};

TEST(SpecialComboStateTest, ARushingOpenerStrikesWithin30UnitsAndATeleportingOneArrivesAfterHalfASecond) {
    {
        ComboWorld w("brakk");
        ASSERT_FALSE(w.Opener()->stateData.Teleport);
        w.player->ChangeState(StateID::SPECIAL_COMBO_BEGIN, nullptr);
        w.RunWhile(w.player, StateID::SPECIAL_COMBO_BEGIN, 240);
        EXPECT_EQ(w.player->currentStateID(), StateID::SPECIAL_COMBO_0);
        EXPECT_LT(w.player->GetOpDistance(), 30 + 500.0f / 60) << "within 30 units (one frame's rush)";
    }
    {
        ComboWorld w("nyx", {-250, 20, 0}, {250, 20, 0});
        ASSERT_TRUE(w.Opener()->stateData.Teleport);
        w.player->ChangeState(StateID::SPECIAL_COMBO_BEGIN, nullptr);
        const int frames = w.RunWhile(w.player, StateID::SPECIAL_COMBO_BEGIN, 240);
        EXPECT_EQ(w.player->currentStateID(), StateID::SPECIAL_COMBO_0);
        EXPECT_NEAR(frames / 60.0f, SpecialComboBeginState::TELEPORT_DELAY, 2.0f / 60);
        EXPECT_LT(w.player->GetOpDistance(), 200) << "beside the opponent, whatever the distance";
    }
}

// A first blow that misses ends the combo in idle at combo0Time, also after an earlier combo that landed.
TEST(SpecialComboStateTest, AMissedFirstBlowEndsInIdleEvenAfterOneThatLanded) {
    ComboWorld w("brakk");
    const float combo0 = w.Opener()->stateData.combo0Time;
    w.player->ChangeState(StateID::SPECIAL_COMBO_0, nullptr);
    w.player->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
    w.RunWhile(w.player, StateID::SPECIAL_COMBO_0);
    EXPECT_EQ(w.player->currentStateID(), StateID::SPECIAL_COMBO_1) << "a landed blow goes on";
    w.RunWhile(w.player, StateID::SPECIAL_COMBO_1);
    ASSERT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_FALSE(w.npc->_isPause) << "the finisher's cut-in ended";

    w.npc->transform().localPosition = {280, 20, 0}; // out of reach: the blow misses
    w.player->ChangeState(StateID::SPECIAL_COMBO_0, nullptr);
    const int frames = w.RunWhile(w.player, StateID::SPECIAL_COMBO_0);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_NEAR(frames / 60.0f, combo0, 2.0f / 60);
    EXPECT_FALSE(InGameManager::I()->player_teleport);
}

TEST(SpecialComboStateTest, AFighterWithoutASpecialNeverEntersAnyOfTheStates) {
    KiWorld w;
    auto data = MeleeWorld::EditData(w.player);
    data->SpecialSkillType = SpecialSkillType::None;
    w.player->SpecialSkillType = SpecialSkillType::None;
    w.player->LoadStateData();
    w.player->SetKI(w.player->maxKI.Get());
    for (StateID s : {StateID::SPECIAL_SKILL_STATE, StateID::SPECIAL_COMBO_BEGIN})
        EXPECT_FALSE(w.player->CanEnterState(s)) << int(s);
    w.Run(1, w.PressAt(InputManager::BTN_SPECIAL, {w.frame}));
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
}

// --- mends ---------------------------------------------------------------------------------------------

// Two fighters in counter stance whose counter hits may be countered: one counter, never a counter of it.
TEST(CombatMendsTest, ACounterNeverAnswersACounter) {
    KiWorld w({-40, 20, 0}, {40, 20, 0});
    for (FighterControl* f : {static_cast<FighterControl*>(w.player), static_cast<FighterControl*>(w.npc)}) {
        auto data = MeleeWorld::EditData(f);
        for (HitData& h : data->hitDataList)
            if (h.index == HitDataIndexName::COUNTER) h.canCounter = true;
        f->LoadStateData();
    }
    w.npc->ChangeState(StateID::COUNTER_STATE, nullptr);
    w.player->ChangeState(StateID::COUNTER_STATE, nullptr);
    ASSERT_TRUE(w.player->canCounterAtk && w.npc->canCounterAtk);
    const int npcHp = w.npc->HP(), playerHp = w.player->HP();
    // The player's counterable blow reaches the NPC, which counters; the player does not counter back.
    w.npc->OnGetHit(w.player->GetHitData(HitDataIndexName::ATK_COMBO_1), {}, {1, 0, 0}, 1);
    EXPECT_EQ(w.npc->HP(), npcHp) << "the NPC countered";
    EXPECT_LT(w.player->HP(), playerHp) << "the counter landed";
}

TEST(CombatMendsTest, LeavingTheChargeFadesTheKiLoopOverFourTenthsOfASecond) {
    KiWorld w;
    w.player->SetKI(10);
    w.input.SetScriptedButton(InputManager::BTN_CHARGE, true);
    w.Run(40);
    ASSERT_EQ(w.player->currentStateID(), StateID::CHARGE_KI_STATE);
    Sound* loop = nullptr;
    for (Sound& s : w.player->audioHandle->sounds)
        if (s.soundData.soundIndex == SoundIndex::KI_CHARGE_LOOP) loop = &s;
    ASSERT_TRUE(loop && loop->source);
    if (!loop->source->isPlaying()) loop->source->Play(); // the sound switch may be off in tests
    ASSERT_TRUE(loop->source->isPlaying());
    const float volume = loop->source->volume;
    w.input.SetScriptedButton(InputManager::BTN_CHARGE, false);
    w.Run(6);
    ASSERT_NE(w.player->currentStateID(), StateID::CHARGE_KI_STATE);
    EXPECT_TRUE(loop->source->isPlaying()) << "still fading";
    EXPECT_LT(loop->source->volume, volume);
    EXPECT_GT(loop->source->volume, 0.0f);
    w.Run(int(AudioHandle::SMOOTH_STOP_SECONDS * 60) + 2);
    EXPECT_FALSE(loop->source->isPlaying());
}

// A fighter whose power row gives it no health dies while its table is being loaded; the state it leaves
// must be a live one (ASan watches this).
TEST(CombatMendsTest, DyingWhileTheStateTableLoadsExitsNoFreedState) {
    FighterWorld world;
    for (auto& r : ConfigDataManager::configWarriorPower->records)
        r.max_hp = 0;
    auto* pg = engine::Templates::Instantiate("Characters/PLAYER");
    ASSERT_NE(pg, nullptr);
    auto* player = pg->GetComponent<PlayerControl>();
    player->InitFighter(FighterWorld::Row(ALPHA));
    EXPECT_TRUE(player->IsDead());
}

} // namespace
