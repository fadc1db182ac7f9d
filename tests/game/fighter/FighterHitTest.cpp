/*
 * Pins down what one blow does to both fighters. Several tests call HitOpponent on the player,
 * which finds the current hit record and passes it to the victim's OnGetHit; others call OnGetHit
 * directly, so the damage base is theirs to choose. Probe states sit in the fighters' state tables
 * and keep a refresh count and the last parameter, which shows what each side was told. Those
 * counts keep running within a test, so a starting value is taken before a blow and compared
 * afterwards. The last test instead steps the engine and lets an overlapping attack box deliver
 * the blow.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Remembers every hit it receives before handling it as usual.
struct RecordingPlayer : PlayerControl {
    struct Received {
        // Holds the pointer that arrived, not a copy, so read it only while the definition or
        // local record it points to is alive.
        const HitData* hit;
        engine::Vector3 position;
        float damageBase;
    };
    std::vector<Received> received;
    std::vector<SoundIndex> sounds;
    void PlaySound(SoundIndex index) override {
        sounds.push_back(index);
        PlayerControl::PlaySound(index);
    }
    void OnGetHit(const HitData* h, engine::Vector3 pos, engine::Vector3 dir, float base) override {
        received.push_back({h, pos, base});
        PlayerControl::OnGetHit(h, pos, dir, base);
    }
};

// Fields not set here, such as hitFx and hitAnimation, keep HitData's own defaults, so a test that
// needs one sets it on the result. With just the first three arguments the blow neither breaks a
// block nor can be countered, and it sounds HIT_1, which the blocking test tells apart from the
// block sound HIT_3.
HitData Hit(HitDataIndexName index, HitType type, HitDamageType damage, bool canBreakBlock = false,
            bool canCounter = false, SoundIndex sound = SoundIndex::HIT_1) {
    HitData h;
    h.index = index;
    h.hitType = type;
    h.damageType = damage;
    h.canBreakBlock = canBreakBlock;
    h.canCounter = canCounter;
    h.hitSound = sound;
    return h;
}

struct FighterHitTest : ::testing::Test {
    FighterWorld world;
    RecordingPlayer* player = nullptr;
    NpcControl* npc = nullptr;
    void SetUp() override {
        std::tie(player, npc) = world.MakePair<RecordingPlayer, NpcControl>();
        using S = StateID;
        // The probes go in before OnStartFight, so the states entered from then on are already the
        // recorded ones. Both pointers are cast because a braced list in a range-for needs a
        // single element type.
        for (BaseCharacter* f : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(npc)})
            FighterWorld::Probe(f, {S::IDLE_STATE, S::BLOCK_STATE, S::COUNTER_STATE, S::ATTACK_COMBO_0_STATE,
                                    S::ATTACK_COMBO_1_STATE, S::SUPER_ATK_BEGIN_STATE, S::HIT_NORMAL_STATE,
                                    S::HIT_HARD_STATE, S::DEAD_STATE});
        player->OnStartFight();
        npc->OnStartFight();
    }
    // Gives a fighter a definition holding exactly these hits.
    static void Define(BaseCharacter* f, std::vector<HitData> hits) {
        // Copies the definition and swaps the pointer instead of editing the list in place,
        // because fighterData is shared and another holder must keep its own hits. The fighter
        // needs a definition already, since it is dereferenced here. The swap may free the old
        // list, so don't keep record pointers across it.
        auto info = std::make_shared<CharacterInfo>(*f->fighterData);
        info->hitDataList = std::move(hits);
        f->fighterData = info;
    }
    // The attacker lands one blow of `hit` from `attackerState` on a victim in `victimState`.
    void Blow(const HitData& hit, StateID attackerState, StateID victimState) {
        Define(player, {hit});
        // HitOpponent finds its record by this index, so it has to match the hit just defined;
        // otherwise the blow is dropped, as the missing-index test shows. Both states are set
        // afresh for each blow because an earlier one may have left either fighter in a reaction.
        player->currentHitDataIndex = hit.index;
        player->ChangeState(attackerState, nullptr);
        npc->ChangeState(victimState, nullptr);
        player->HitOpponent({50, 60, 0});
    }
    // The cast yields null both when the probe got no parameter and when it got one of another
    // type. Callers that expect a report therefore assert it before reading it, while the counter
    // test takes null as proof that none was sent.
    std::shared_ptr<AtkStateParam> AttackerReport(StateID s) {
        return std::dynamic_pointer_cast<AtkStateParam>(FighterWorld::ProbeAt(player, s)->lastParam);
    }
};

TEST_F(FighterHitTest, BlowsAgainstABlockingVictimFollowTheHitPathTable) {
    struct Case {
        const char* name;
        HitType type;
        bool canBreakBlock;
        bool attackerLanded; // else the attacker hears "blocked"
        bool victimDamaged;
    };
    // Two independent rules make up the table. What the attacker hears follows canBreakBlock
    // alone, and whether the victim is hurt follows the BROKEN type alone. So a breaking normal
    // hit is reported as landed although the victim keeps its health and its block, and a plain
    // broken hit is reported as blocked although it costs 15 points.
    const Case cases[] = {
        {"normal", HitType::NORMAL, false, false, false},
        {"hard", HitType::HARD, false, false, false},
        {"normal breaking", HitType::NORMAL, true, true, false},
        {"hard breaking", HitType::HARD, true, true, false},
        {"broken", HitType::BROKEN, false, false, true},
        {"broken breaking", HitType::BROKEN, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        npc->SetHP(1000);
        ProbeState* block = FighterWorld::ProbeAt(npc, StateID::BLOCK_STATE);
        int blockRefreshes = block->refreshes;
        Blow(Hit(HitDataIndexName::ATK_COMBO_1, c.type, HitDamageType::DAMAGE_X_2, c.canBreakBlock),
             StateID::ATTACK_COMBO_0_STATE, StateID::BLOCK_STATE);
        auto report = AttackerReport(StateID::ATTACK_COMBO_0_STATE);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->isHitOP, c.attackerLanded);
        EXPECT_EQ(report->isHitBlock, !c.attackerLanded);
        ASSERT_FALSE(player->sounds.empty());
        EXPECT_EQ(player->sounds.back(), c.attackerLanded ? SoundIndex::HIT_1 : SoundIndex::HIT_3)
            << "the block sound on the first combo step";
        if (c.victimDamaged) {
            // The multiplier 2 times the base 7.5 is 15, which leaves 985. Even a BROKEN hit puts
            // the victim into the normal reaction here, not the hard one.
            EXPECT_EQ(npc->HP(), 985);
            EXPECT_EQ(npc->currentStateID(), StateID::HIT_NORMAL_STATE);
        } else {
            EXPECT_EQ(npc->HP(), 1000);
            EXPECT_EQ(npc->currentStateID(), StateID::BLOCK_STATE);
            EXPECT_EQ(block->refreshes, blockRefreshes + 1);
        }
    }
}

TEST_F(FighterHitTest, CounterSendsTheCounterHitFromTheOriginAndAbsorbsTheBlow) {
    // The counter is the victim's own record, so its type and multiplier differ from those of the
    // incoming blow. That is how the test tells them apart: the player ends in the hard reaction
    // even when it threw a normal hit.
    Define(npc, {Hit(HitDataIndexName::COUNTER, HitType::HARD, HitDamageType::DAMAGE_X_3)});
    npc->canCounterAtk = true;
    ProbeState* counterState = FighterWorld::ProbeAt(npc, StateID::COUNTER_STATE);
    for (HitType type : {HitType::NORMAL, HitType::HARD}) {
        // Emptied on each pass so that the size check below proves exactly one counter hit per
        // blow.
        player->received.clear();
        int refreshes = counterState->refreshes;
        npc->SetHP(1000);
        player->SetHP(1000);
        Blow(Hit(HitDataIndexName::ATK_COMBO_1, type, HitDamageType::DAMAGE_X_2, false, true),
             StateID::ATTACK_COMBO_0_STATE, StateID::COUNTER_STATE);
        EXPECT_EQ(npc->HP(), 1000) << "the counter absorbs the blow";
        EXPECT_EQ(counterState->refreshes, refreshes + 1);
        ASSERT_EQ(player->received.size(), 1u);
        EXPECT_EQ(player->received[0].hit->index, HitDataIndexName::COUNTER);
        // The blow was thrown at (50, 60, 0), so a zero position shows that the counter does not
        // reuse the place of contact.
        EXPECT_EQ(player->received[0].position, engine::Vector3(0, 0, 0));
        EXPECT_FLOAT_EQ(player->received[0].damageBase, 7.5f);
        EXPECT_EQ(player->HP(), 1000 - 22) << "trunc(3 x 7.5)";
        EXPECT_EQ(player->currentStateID(), StateID::HIT_HARD_STATE);
        EXPECT_FALSE(AttackerReport(StateID::ATTACK_COMBO_0_STATE))
            << "no landed report for a countered blow";
    }
    // A blow that cannot be countered goes through.
    npc->SetHP(1000);
    // The victim is still in its counter state with canCounterAtk set, so only the hit's own
    // canCounter flag differs. The counter needs both flags; without this one the blow costs the
    // usual 15.
    Blow(Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, HitDamageType::DAMAGE_X_2, false, false),
         StateID::ATTACK_COMBO_0_STATE, StateID::COUNTER_STATE);
    EXPECT_EQ(npc->HP(), 985);
}

TEST_F(FighterHitTest, DamageIsTruncatedAndARepeatedHitRefreshesTheReaction) {
    struct Case {
        HitDamageType type;
        int damage;
    };
    for (Case c : {Case{HitDamageType::DAMAGE_X12, 90}, Case{HitDamageType::DAMAGE_X_3, 22},
                   Case{HitDamageType::NONE, 0}}) {
        // Going back to idle makes each pass enter the reaction anew. Otherwise the second and
        // third hits would find the victim already reeling, and the state check would prove
        // nothing about them.
        npc->ChangeState(StateID::IDLE_STATE, nullptr);
        npc->SetHP(1000);
        HitData h = Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, c.type);
        npc->OnGetHit(&h, {}, {1, 0, 0}, 7.5f);
        // The product is cut, not rounded: 12 x 7.5 is exactly 90, while 3 x 7.5 is 22.5 and costs
        // 22.
        EXPECT_EQ(npc->_dame, c.damage);
        EXPECT_EQ(npc->HP(), 1000 - c.damage);
        EXPECT_EQ(npc->currentStateID(), StateID::HIT_NORMAL_STATE) << "even a zero-damage hit stuns";
    }
    ProbeState* reel = FighterWorld::ProbeAt(npc, StateID::HIT_NORMAL_STATE);
    // The loop leaves the victim in the normal reaction, so another normal hit has to refresh that
    // state with the new parameter. The hard hit further down needs a different state and so
    // causes a real change.
    int refreshes = reel->refreshes;
    HitData second = Hit(HitDataIndexName::ATK_COMBO_2, HitType::NORMAL, HitDamageType::DAMAGE_BASE);
    npc->OnGetHit(&second, {}, {1, 0, 0}, 7.5f);
    EXPECT_EQ(reel->refreshes, refreshes + 1);
    auto param = std::dynamic_pointer_cast<HitSatetParam>(reel->lastParam);
    ASSERT_TRUE(param);
    // Compares addresses: the reaction gets the caller's record itself, so that record must
    // outlive the reaction's use of it.
    EXPECT_EQ(param->hitData, &second);
    EXPECT_EQ(param->atkDirection, engine::Vector3(1, 0, 0));

    HitData hard = Hit(HitDataIndexName::ATK_COMBO_4, HitType::HARD, HitDamageType::DAMAGE_BASE);
    npc->OnGetHit(&hard, {}, {1, 0, 0}, 7.5f);
    EXPECT_EQ(npc->currentStateID(), StateID::HIT_HARD_STATE);
}

TEST_F(FighterHitTest, TheLastHealthPointEndsInTheDeadStateAndTrainingNeverLosesHealth) {
    // At base 7.5 this hit costs 20 x 7.5 = 150, more than the 100 points left, so the first one
    // already kills.
    HitData big = Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, HitDamageType::DAMAGE_X20);
    npc->SetHP(100);
    npc->OnGetHit(&big, {}, {1, 0, 0}, 7.5f);
    EXPECT_EQ(npc->currentStateID(), StateID::DEAD_STATE);
    npc->OnGetHit(&big, {}, {1, 0, 0}, 7.5f);
    EXPECT_EQ(npc->currentStateID(), StateID::DEAD_STATE) << "a hit on the dead changes no state";

    player->_trainingMode = true;
    player->ChangeState(StateID::IDLE_STATE, nullptr);
    // With a base of 1000 each hit would cost 20000 points, so a single one that got past training
    // mode would show in the health check.
    for (HitType type : {HitType::NORMAL, HitType::HARD, HitType::BROKEN}) {
        HitData h = Hit(HitDataIndexName::ATK_COMBO_1, type, HitDamageType::DAMAGE_X20);
        h.hitAnimation = HitAnimation::HIT_BACK;
        for (int i = 0; i < 10; ++i)
            player->OnGetHit(&h, {}, {-1, 0, 0}, 1000);
        EXPECT_EQ(player->HP(), 1000);
        EXPECT_NE(player->currentStateID(), StateID::IDLE_STATE) << "still pushed and stunned";
    }
}

TEST_F(FighterHitTest, OpenerBlowsIntoACombosAreIgnoredAndTheOpenerHearsItsOwnIndex) {
    Define(player, {Hit(HitDataIndexName::SUPER_ATK_BEGIN, HitType::NORMAL, HitDamageType::DAMAGE_BASE)});
    player->currentHitDataIndex = HitDataIndexName::SUPER_ATK_BEGIN;
    player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE, nullptr);
    ProbeState* opener = FighterWorld::ProbeAt(player, StateID::SUPER_ATK_BEGIN_STATE);
    npc->ChangeState(StateID::ATTACK_COMBO_1_STATE, nullptr);
    // The victim is in the middle of a combo, so the opener costs it nothing and the opener's
    // state isn't refreshed either. An ignored blow must stay silent on both sides.
    player->HitOpponent({});
    EXPECT_EQ(npc->HP(), 1000);
    EXPECT_EQ(opener->refreshes, 0);

    npc->ChangeState(StateID::IDLE_STATE, nullptr);
    player->HitOpponent({});
    // Multiplier 1 times 7.5 is cut to 7, which leaves 993.
    EXPECT_EQ(npc->HP(), 993);
    EXPECT_EQ(opener->refreshes, 1);
    EXPECT_EQ(opener->lastParam, nullptr) << "refreshed with no argument";
}

TEST_F(FighterHitTest, AMissingHitIndexIsLoggedOnceAndTheBlowIgnored) {
    Define(player, {Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, HitDamageType::DAMAGE_BASE)});
    player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    player->currentHitDataIndex = HitDataIndexName::SUPER_ATK_1;
    // Has to exist before the blows, as it can only collect lines written while it is in place.
    engine::LogCapture log;
    player->HitOpponent({});
    // The second identical miss is there to prove that the message is not repeated. The count
    // below looks only at lines with this message, so other log output does not disturb it.
    player->HitOpponent({});
    int lines = 0;
    for (const auto& l : log.Lines())
        if (l.text.find("no hit data") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.text.find("PLAYER"), std::string::npos);
            EXPECT_NE(l.text.find("kael"), std::string::npos);
            EXPECT_NE(l.text.find("index 7"), std::string::npos);
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(npc->HP(), 1000);
    EXPECT_EQ(npc->currentStateID(), StateID::IDLE_STATE);

    // A victim whose definition lacks the counter hit still absorbs the blow and never reads a null record.
    Define(npc, {});
    npc->canCounterAtk = true;
    Blow(Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, HitDamageType::DAMAGE_BASE, false, true),
         StateID::ATTACK_COMBO_0_STATE, StateID::COUNTER_STATE);
    EXPECT_EQ(npc->HP(), 1000);
    EXPECT_TRUE(player->received.empty());
}

TEST_F(FighterHitTest, LandedBlowSpawnsItsEffectInFrontOfTheAttacker) {
    HitData h = Hit(HitDataIndexName::ATK_COMBO_1, HitType::NORMAL, HitDamageType::DAMAGE_BASE);
    // The pool counts spawned objects by this same path, so the two strings have to stay equal.
    h.hitFx = "Effects/hit_spark";
    Blow(h, StateID::ATTACK_COMBO_1_STATE, StateID::IDLE_STATE);
    engine::Pool* pool = world.engine.Service<engine::PoolManager>().Find(FighterEffectSpam::POOL_NAME);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->CountSpawned("Effects/hit_spark"), 1);
    auto report = AttackerReport(StateID::ATTACK_COMBO_1_STATE);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isHitOP);
}

} // namespace

#include "game/fighter/CheckAtkCollider.h"

namespace {

TEST(CheckAtkColliderTest, EachActivationLandsOneBlowOnTheOpponentOnly) {
    FighterWorld world;
    auto [player, npc] = world.MakePair({0, 40, 0}, {40, 40, 0});
    std::vector<std::string> log;
    FighterWorld::Probe(player, {StateID::IDLE_STATE, StateID::ATTACK_COMBO_1_STATE}, &log);
    FighterWorld::Probe(npc, {StateID::IDLE_STATE, StateID::HIT_NORMAL_STATE});
    player->OnStartFight();
    npc->OnStartFight();
    player->ChangeState(StateID::ATTACK_COMBO_1_STATE, nullptr);
    player->currentHitDataIndex = HitDataIndexName::ATK_COMBO_1;
    int hp = npc->HP();

    // A box in front of the player reaching into the NPC's body; it also touches the player's own body.
    auto* box = engine::GameObject::Create("hit_kick", player->bodyTrans.Get());
    // The bodies are 40 wide and centred at x 0 and 40, and the box covers 5 to 35. It therefore
    // overlaps the player's body up to 20 and the NPC's from 20 on.
    box->transform().localPosition = {20, 0, 0};
    box->AddComponent<engine::BoxCollider2D>()->size = {30, 30};
    // Switched off before arming, so that the first activation happens under the test's control.
    // The box has no CheckAtkCollider until ArmAttackBoxes gives it one, which is why the box must
    // already hang under the player's body by then.
    box->SetActive(false);
    player->ArmAttackBoxes();
    auto* check = box->GetComponent<CheckAtkCollider>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->opMask, 0u) << "empty: the fighter's own opMask is used";

    box->SetActive(true);
    world.engine.StepFrames(5);
    int afterFirst = npc->HP();
    EXPECT_LT(afterFirst, hp);
    EXPECT_TRUE(check->isChecked);
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_FALSE(check->isChecked) << "re-armed by the next activation";
    world.engine.StepFrames(5);
    // If the first activation cost d points, two must cost 2d. A blow for each of the five frames
    // stepped would lose more.
    EXPECT_EQ(hp - npc->HP(), 2 * (hp - afterFirst));

    // Out of reach: nothing.
    npc->transform().localPosition.x = 200;
    box->SetActive(false);
    box->SetActive(true);
    world.engine.StepFrames(3);
    // The player's own body still lies inside the box, so the flag staying false also shows that
    // touching oneself doesn't count as a hit.
    EXPECT_FALSE(check->isChecked);
}

} // namespace
