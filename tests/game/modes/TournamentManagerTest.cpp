// The tournament bracket's rules and storage, on the shipped fighter table and a real preference folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/modes/TournamentManager.h"
#include "tests/game/data/DataManagerTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Shipped fighters by AI level.
constexpr int KAEL = 11000000;  // 5
constexpr int MIRA = 12000000;  // 5
constexpr int ORRIN = 13000000; // 4
constexpr int TALIA = 14000000; // 4
constexpr int BRAKK = 15000000; // 5
constexpr int SEFI = 16000000;  // 6
constexpr int DORN = 17000000;  // 5
constexpr int NYX = 18000000;   // 6
constexpr int JUNO = 19000000;  // 6
constexpr int TITAN = 15100000; // 9
constexpr int LYRA = 21000000;  // 10
constexpr int FREE[8] = {KAEL, MIRA, ORRIN, TALIA, BRAKK, SEFI, DORN, NYX};

struct TournamentTest : SaveTest {
    TournamentManager* tm() { return TournamentManager::I(); }
    void SetUp() override {
        SaveTest::SetUp();
        dm()->LoadSaveGameData();
        tm()->LoadTournamentData();
    }
    // A bracket of the given fighters, every slot still in round 0.
    void Bracket(std::vector<int> ids, int round = 0) {
        TournamentData d;
        d.currentRound = round;
        for (int id : ids)
            d.warriorList.emplace_back(id, 0);
        tm()->tournamentData = d;
    }
    TournamentWarriorData& Slot(int s) { return tm()->tournamentData->warriorList[size_t(s)]; }
    // The next draw of 0..n-1 the generator will give, without taking it.
    static int Peek(int n) {
        engine::Random::State s = engine::Random::GetState();
        int v = engine::Random::Range(0, n);
        engine::Random::SetState(s);
        return v;
    }
    // The stored bracket as the next launch reads it.
    std::optional<TournamentData> Reloaded() {
        DataManager::FlushSaves();
        engine::PlayerPrefs::UseFolder(dir);
        tm()->LoadTournamentData();
        return tm()->tournamentData;
    }
};
} // namespace

TEST(TournamentRulesTest, PercentWinBandsAtTheirBoundaries) {
    struct Case {
        int p, h;
    } cases[] = {{0, 95},  {50, 95}, {60, 95}, {61, 90}, {70, 90}, {71, 80},
                 {80, 80}, {81, 70}, {90, 70}, {91, 60}, {100, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(TournamentManager::percentWin(c.p), c.h) << "p = " << c.p;
}

// One simulated match, over many seeds: the winner must be the one the rule picks for the draw the
// generator gives, and both outcomes must occur.
TEST_F(TournamentTest, SimulatedMatchesFollowTheLevelOddsAndTheFinalsOwn) {
    struct Case {
        const char* what;
        int x, y;   // fighters of the earlier and the later slot
        bool final; // decided with the final's odds
        int h;      // the stronger wins when the draw is <= h; -1: equal levels, a coin toss
    } cases[] = {
        {"10 vs 5: p 50, h 95", LYRA, MIRA, false, 95},
        {"5 vs 10, the stronger in the later slot", MIRA, LYRA, false, 95},
        {"10 vs 9: p 90, h 70", LYRA, TITAN, false, 70},
        {"10 vs 5 in the final: 60", LYRA, MIRA, true, 60},
        {"6 vs 6: coin toss", SEFI, JUNO, false, -1},
        {"6 vs 6 in the final: coin toss", SEFI, JUNO, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool strongerWon = false, weakerWon = false;
        for (uint64_t seed = 1; seed <= 600; ++seed) {
            engine::Random::InitState(seed);
            int x, y;
            if (c.final) {
                // Finalists in slots 2 and 4 (the player is out): the final is simulated.
                Bracket({KAEL, ORRIN, c.x, TALIA, c.y, BRAKK, DORN, NYX}, 2);
                Slot(1).currentRound = 1;
                Slot(2).currentRound = Slot(4).currentRound = 2;
                x = 2, y = 4;
            } else {
                Bracket({KAEL, ORRIN, c.x, c.y, TALIA, BRAKK, DORN, NYX});
                x = 2, y = 3; // the first pair simulated after the player's
            }
            int draw = Peek(c.h < 0 ? 2 : 100);
            int expected;
            if (c.h < 0) {
                expected = draw == 1 ? y : x;
            } else {
                bool xStronger = c.x == LYRA;
                int stronger = xStronger ? x : y, weaker = xStronger ? y : x;
                expected = draw <= c.h ? stronger : weaker;
                (expected == stronger ? strongerWon : weakerWon) = true;
            }
            if (c.final)
                tm()->FinishFinalRound(false);
            else
                tm()->FinishFirstRound(true);
            int loser = expected == x ? y : x;
            ASSERT_EQ(Slot(expected).currentRound, c.final ? 3 : 1) << "seed " << seed << ", draw " << draw;
            ASSERT_EQ(Slot(loser).currentRound, c.final ? 2 : 0) << "seed " << seed;
            if (c.h < 0) (expected == y ? strongerWon : weakerWon) = true; // later / earlier slot won
        }
        EXPECT_TRUE(strongerWon && weakerWon) << "both outcomes occur";
    }
}

TEST_F(TournamentTest, AFirstRoundLossSimulatesEverythingLeftAndCrownsAChampion) {
    ASSERT_TRUE(tm()->StartNewTournament(KAEL));
    tm()->UpdateMatchStarted();
    tm()->EndTournament();
    const TournamentData& d = *tm()->tournamentData;
    EXPECT_EQ(d.currentRound, TournamentData::FINISHED);
    EXPECT_FALSE(d.startedAMatch);
    EXPECT_EQ(d.warriorList[0].currentRound, 0) << "the player is out";
    EXPECT_GE(d.warriorList[1].currentRound, 1) << "the player's opponent went through";
    int semi = 0, final = 0, champions = 0;
    for (int s = 0; s < 8; ++s) {
        semi += d.warriorList[size_t(s)].currentRound >= 1;
        final += d.warriorList[size_t(s)].currentRound >= 2;
        champions += d.warriorList[size_t(s)].currentRound == 3;
    }
    EXPECT_EQ(semi, 4);
    EXPECT_EQ(final, 2);
    EXPECT_EQ(champions, 1);
    // One winner per pair in each round: of (0,1) (2,3) (4,5) (6,7) exactly one reached the semi-finals.
    for (int x = 0; x < 8; x += 2)
        EXPECT_EQ((d.warriorList[size_t(x)].currentRound >= 1) +
                      (d.warriorList[size_t(x) + 1].currentRound >= 1),
                  1);
    EXPECT_EQ(tm()->GetEnemyWarriorID(), 0) << "nobody left to fight";
    EXPECT_EQ(tm()->GetReward(), 0);

    Frame(); // written at the end of the frame
    auto stored = Reloaded();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ToJson(), d.ToJson());
}

TEST_F(TournamentTest, ThreeWinsMakeThePlayerChampionAgainstEachRoundsOpponent) {
    ASSERT_TRUE(tm()->StartNewTournament(KAEL));
    const int rewards[] = {100, 300, 500};
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(tm()->GetCurrentRound(), round);
        EXPECT_EQ(tm()->GetReward(), rewards[round]);
        // The opponent is the one other fighter still at this round in the player's half of the pairing.
        int enemy = tm()->GetEnemyWarriorID();
        int enemySlot = -1;
        for (int s = 1; s < 8; ++s)
            if (Slot(s).warriorID == enemy) enemySlot = s;
        ASSERT_GT(enemySlot, 0);
        EXPECT_EQ(Slot(enemySlot).currentRound, round);
        EXPECT_LT(enemySlot, 2 << round)
            << "round " << round << ": the pair partner, not a fighter of the other half";
        tm()->UpdateMatchStarted();
        tm()->FinishRound();
        EXPECT_FALSE(tm()->tournamentData->startedAMatch);
    }
    EXPECT_EQ(tm()->GetCurrentRound(), 3);
    EXPECT_EQ(Slot(0).currentRound, 3);
    tm()->FinishRound(); // past the end: nothing more to close
    EXPECT_EQ(Slot(0).currentRound, 3);
}

TEST_F(TournamentTest, TheDrawNeverPicksThePlayersFighterAndRefusesWithTooFewOwned) {
    // [A, B, A, ...] with A chosen: every A is left out.
    dm()->saveData.unlockCharacter = {KAEL, MIRA, KAEL, ORRIN, TALIA, BRAKK, SEFI, DORN, NYX};
    EXPECT_EQ(TournamentManager::MissingOpponents(KAEL), 0);
    ASSERT_TRUE(tm()->StartNewTournament(KAEL));
    std::set<int> drawn;
    for (int s = 1; s < 8; ++s)
        drawn.insert(Slot(s).warriorID);
    EXPECT_EQ(drawn, (std::set<int>{MIRA, ORRIN, TALIA, BRAKK, SEFI, DORN, NYX}));
    EXPECT_EQ(Slot(0).warriorID, KAEL);

    // Six others (the chosen fighter listed twice does not count twice): refused, nothing kept or stored.
    tm()->tournamentData.reset();
    tm()->SaveIfDirty();
    dm()->saveData.unlockCharacter = {KAEL, MIRA, KAEL, ORRIN, TALIA, BRAKK, SEFI, DORN};
    EXPECT_EQ(TournamentManager::MissingOpponents(KAEL), 1);
    EXPECT_EQ(TournamentManager::MissingOpponents(LYRA), 0) << "a fighter not in the list leaves all eight";
    EXPECT_FALSE(tm()->StartNewTournament(KAEL));
    EXPECT_FALSE(tm()->tournamentData);
    EXPECT_FALSE(tm()->dirty());
    Frame();
    EXPECT_FALSE(CryptoPrefs::HasKey(TournamentManager::SAVE_KEY));
}

TEST_F(TournamentTest, AMatchStartedAndNeverRecordedCountsAsLostAfterARelaunch) {
    ASSERT_TRUE(tm()->StartNewTournament(KAEL));
    tm()->FinishRound(); // first round won
    tm()->UpdateMatchStarted();
    Frame();
    auto stored = Reloaded(); // the app was closed during the semi-final
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startedAMatch);
    EXPECT_EQ(stored->currentRound, 1);
    tm()->CheckMatchFinish();
    EXPECT_EQ(tm()->GetCurrentRound(), 3);
    EXPECT_EQ(Slot(0).currentRound, 1) << "the semi-final counts as lost";
    EXPECT_FALSE(tm()->tournamentData->startedAMatch);
    tm()->CheckMatchFinish(); // nothing started any more: no change
    EXPECT_EQ(Slot(0).currentRound, 1);
}

TEST_F(TournamentTest, AStoredBracketThatCannotBeUsedIsKeptAsideAndANewOneOffered) {
    TournamentData good;
    for (int id : FREE)
        good.warriorList.emplace_back(id, 0);
    std::string unknown = good.ToJson();
    unknown.replace(unknown.find(std::to_string(NYX)), 8, "99999999");
    struct Case {
        const char* what;
        std::string stored; // raw, as it sits in the store
    } cases[] = {
        {"does not decrypt", "not base64 at all!!"},
        {"not JSON", CryptoPrefs::Encrypt("definitely not a bracket")},
        {"seven slots",
         CryptoPrefs::Encrypt(
             R"({"currentRound":0,"warriorList":[{"warriorID":11000000,"currentRound":0}],"startedAMatch":false})")},
        {"a round past the end",
         CryptoPrefs::Encrypt(R"({"currentRound":7,"warriorList":[],"startedAMatch":false})")},
        {"a fighter missing from the table", CryptoPrefs::Encrypt(unknown)},
    };
    int kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetString(CryptoPrefs::GetHash(TournamentManager::SAVE_KEY), c.stored);
        tm()->LoadTournamentData();
        EXPECT_FALSE(tm()->tournamentData);
        ++kept;
        EXPECT_EQ(engine::PlayerPrefs::GetString(TournamentManager::UNREADABLE_PREFIX + std::to_string(kept)),
                  c.stored)
            << "kept as it was, in a slot of its own";
        EXPECT_FALSE(CryptoPrefs::HasKey(TournamentManager::SAVE_KEY));
        auto notice = tm()->TakePendingNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find("new tournament"), std::string::npos) << *notice;
        // The next launch finds no bracket and says nothing more.
        auto again = Reloaded();
        EXPECT_FALSE(again);
        EXPECT_FALSE(tm()->HasPendingNotice());
    }
    // A good bracket still loads after all that, and a new one can be drawn over the empty key.
    engine::PlayerPrefs::SetString(CryptoPrefs::GetHash(TournamentManager::SAVE_KEY),
                                   CryptoPrefs::Encrypt(good.ToJson()));
    tm()->LoadTournamentData();
    ASSERT_TRUE(tm()->tournamentData);
    EXPECT_EQ(tm()->tournamentData->ToJson(), good.ToJson());
    EXPECT_FALSE(tm()->HasPendingNotice());
}
