// The tournament page and the fighter choice before it, on the real booted game's menus.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataManager.h"
#include "game/modes/TournamentManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/ArcadeView.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/TournamentView.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
constexpr int KAEL = 11000000;
// Eight fighters are just enough for a bracket: the chosen one and seven others.
const std::vector<int> FREE = {11000000, 12000000, 13000000, 14000000,
                               15000000, 16000000, 17000000, 18000000};

// The members are built in order, so the game is running before the manager is fetched and before
// the constructor body changes the save data. Each test alters the bracket through `tm`, then
// calls Open to have the page drawn from it.
struct TournamentPage {
    MenuGame g;
    TournamentManager* tm = TournamentManager::I();

    TournamentPage() {
        // A bracket may have been loaded as the game started, so it is dropped and each test
        // begins without one. Only the copy in memory goes; a stored one is left alone.
        tm->tournamentData.reset();
        DataManager::I()->saveData.unlockCharacter = FREE;
        DataManager::I()->saveData.lastHeroChoose = 0;
        GameManager::I()->gameMode = GameMode::TOURNAMENT;
    }
    // Draws the page afresh and returns it, or null if some other kind of view is on screen. The
    // check inside is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    TournamentView* Open() {
        // The page may already be showing, so it is left for the empty view first. Coming back
        // makes it read the bracket again.
        ViewManager::SwitchView(ViewIndex::EmptyView);
        g.Step(3);
        EXPECT_TRUE(g.Open(ViewIndex::TournamentView));
        return dynamic_cast<TournamentView*>(ViewManager::I()->shownView());
    }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
    // Needs a bracket and a slot from 0 to 7. The opponents are drawn, so the expected picture has
    // to be looked up from the bracket and cannot be written down.
    std::string AvatarOf(int slot) const {
        int id = tm->tournamentData->warriorList[size_t(slot)].warriorID;
        return "sprites/avatars/" + ConfigDataManager::configWarrior->GetRecord(id)->avatar + ".svg";
    }
    // Which buttons show: start fight, new tournament, reset.
    static std::string Buttons(const TournamentView* v) {
        // A dash stands for a hidden button, so "S-R" means that start and reset show while new
        // tournament does not.
        return std::string(On(v->BTN_START_FIGHT) ? "S" : "-") + (On(v->BTN_NEW_TOURNAMENT) ? "N" : "-") +
               (On(v->BTN_RESET) ? "R" : "-");
    }
    static constexpr const char* RANDOM = "sprites/avatars/random.svg";
};
} // namespace

TEST(TournamentViewTest, ANewBracketShowsEightFightersThePairMarksAndUnknownLaterRounds) {
    TournamentPage p;
    TournamentView* v = p.Open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(TournamentPage::Buttons(v), "-N-") << "no bracket yet: only a new tournament";
    // Without a bracket the eight items still exist, but they are hidden.
    for (auto& it : v->firstRoundItem)
        EXPECT_FALSE(it->shown());
    EXPECT_FALSE(TournamentPage::On(v->LINE_GROUP));

    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    // Starting a tournament changes the data, and the page shows it once it is opened again.
    v = p.Open();
    ASSERT_EQ(v->firstRoundItem.size(), 8u);
    for (int s = 0; s < 8; ++s) {
        TournamentItem* it = v->firstRoundItem[size_t(s)].Get();
        EXPECT_TRUE(it->shown());
        EXPECT_EQ(it->sprite(), p.AvatarOf(s));
        EXPECT_FALSE(it->greyed());
        // The player holds slot 0 and the first opponent slot 1, so only these two carry marks.
        EXPECT_EQ(it->p1Mark(), s == 0) << "slot " << s;
        EXPECT_EQ(it->p2Mark(), s == 1) << "slot " << s;
        EXPECT_FALSE(it->outLit());
    }
    EXPECT_EQ(v->firstRoundItem[0]->LBL_NAME->text(), "Kael Storm");
    for (auto* list : {&v->secondRoundItem, &v->finalRoundItem})
        for (auto& it : *list) {
            EXPECT_TRUE(it->shown());
            EXPECT_EQ(it->sprite(), TournamentPage::RANDOM);
            EXPECT_FALSE(it->p1Mark() || it->p2Mark());
        }
    EXPECT_EQ(v->championItem->sprite(), TournamentPage::RANDOM);
    EXPECT_EQ(TournamentPage::Buttons(v), "S-R");
    // The reward follows the round: 100 in the first, 300 in the semi-final, and 0 once the
    // tournament is over.
    EXPECT_EQ(v->LBL_REWARD->text(), "100");
    EXPECT_TRUE(TournamentPage::On(v->OBJ_REWARD));
    EXPECT_EQ(v->LBL_ROUND->text(), "FIRST ROUND");
    EXPECT_TRUE(TournamentPage::On(v->LINE_GROUP));
}

TEST(TournamentViewTest, MidTournamentTheWinnersMoveOnWithLitLinesAndTheLosersGreyed) {
    TournamentPage p;
    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    p.tm->FinishRound(); // the player won the first round
    TournamentView* v = p.Open();
    const auto& d = *p.tm->tournamentData;
    // Counts the winners in slot order, which is also the order in which they fill the second
    // column. If slots 0, 3, 4 and 7 win, they take items 0, 1, 2 and 3.
    int semi = 0;
    for (int s = 0; s < 8; ++s) {
        TournamentItem* it = v->firstRoundItem[size_t(s)].Get();
        // A fighter's currentRound is the number of rounds he has won, so 1 or more means he is
        // past the first.
        bool through = d.warriorList[size_t(s)].currentRound >= 1;
        EXPECT_EQ(it->greyed(), !through) << "slot " << s;
        EXPECT_EQ(it->outLit(), through) << "slot " << s;
        EXPECT_FALSE(it->p1Mark() || it->p2Mark()) << "past round 0 the first column carries no marks";
        if (through) {
            TournamentItem* next = v->secondRoundItem[size_t(semi)].Get();
            EXPECT_EQ(next->sprite(), p.AvatarOf(s)) << "semi-final item " << semi << " is slot " << s;
            // The player in slot 0 is the first winner met, so he takes item 0, and the next
            // opponent is the winner beside him in item 1.
            EXPECT_EQ(next->p1Mark(), semi == 0);
            EXPECT_EQ(next->p2Mark(), semi == 1);
            EXPECT_TRUE(next->inLit());
            ++semi;
        }
    }
    // Four winners must have been found. Without this the checks inside the `if` could be skipped
    // and the test would still pass.
    EXPECT_EQ(semi, 4);
    for (auto& it : v->finalRoundItem)
        EXPECT_EQ(it->sprite(), TournamentPage::RANDOM);
    EXPECT_EQ(v->LBL_REWARD->text(), "300");
    EXPECT_EQ(v->LBL_ROUND->text(), "SEMI-FINAL");
    EXPECT_EQ(TournamentPage::Buttons(v), "S-R");
}

TEST(TournamentViewTest, AFirstRoundLossCrownsAnotherChampionWithOnlyTheNewTournamentButton) {
    TournamentPage p;
    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    // Here the player loses his match, and the remaining rounds are settled at once, so a champion
    // is known when the page opens.
    p.tm->EndTournament();
    TournamentView* v = p.Open();
    // Eight fighters need three rounds to leave one, so the champion is the slot whose
    // currentRound is 3.
    int champion = -1;
    for (int s = 0; s < 8; ++s)
        if (p.tm->tournamentData->warriorList[size_t(s)].currentRound == 3) champion = s;
    // More than 0 rules out both -1, when no champion was found, and slot 0, the player who has
    // just lost.
    ASSERT_GT(champion, 0);
    EXPECT_EQ(v->championItem->sprite(), p.AvatarOf(champion));
    EXPECT_TRUE(v->firstRoundItem[0]->greyed());
    EXPECT_EQ(TournamentPage::Buttons(v), "-N-");
    EXPECT_EQ(v->LBL_REWARD->text(), "0");
    EXPECT_FALSE(TournamentPage::On(v->OBJ_REWARD)) << "nothing left to win: no reward chip";
    // Who wins depends on the draw, so only the start of the text is checked: rfind with position
    // 0 gives 0 just when the text begins with it.
    EXPECT_EQ(v->LBL_ROUND->text().rfind("CHAMPION: ", 0), 0u) << v->LBL_ROUND->text();
    for (auto& it : v->finalRoundItem)
        EXPECT_NE(it->sprite(), TournamentPage::RANDOM);
}

TEST(TournamentViewTest, ThreeWinsPutThePlayersMarkOnTheChampion) {
    TournamentPage p;
    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    // Three wins take the player from eight fighters to four, to two, and to the cup.
    for (int i = 0; i < 3; ++i)
        p.tm->FinishRound();
    TournamentView* v = p.Open();
    EXPECT_EQ(v->championItem->sprite(), p.AvatarOf(0));
    EXPECT_TRUE(v->championItem->p1Mark());
    EXPECT_FALSE(v->championItem->p2Mark());
    EXPECT_EQ(v->LBL_ROUND->text(), "CHAMPION: Kael Storm");
    EXPECT_TRUE(v->finalRoundItem[0]->outLit()) << "the player's way to the cup is lit";
    EXPECT_EQ(TournamentPage::Buttons(v), "-N-");
}

TEST(TournamentViewTest, AMatchLeftWithoutAResultCountsAsLostWhenThePageReopens) {
    TournamentPage p;
    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    p.Open();
    p.tm->UpdateMatchStarted(); // what FIGHT records before the battle is entered
    // Out through the pause page's exit (or the app closed and opened again): back on the page, it is lost.
    TournamentView* v = p.Open();
    // Round 3 means the tournament is over. Opening the page found the match marked as started but
    // without a result, and settled it as a loss.
    EXPECT_EQ(p.tm->GetCurrentRound(), 3);
    EXPECT_EQ(p.tm->tournamentData->warriorList[0].currentRound, 0);
    // The opponent in slot 1 goes through. He may have won later rounds too, so this asks for at
    // least 1.
    EXPECT_GE(p.tm->tournamentData->warriorList[1].currentRound, 1);
    EXPECT_EQ(TournamentPage::Buttons(v), "-N-");
}

TEST(TournamentViewTest, ResetGivesTheBracketUpAndNewTournamentOpensTheFighterChoice) {
    TournamentPage p;
    ASSERT_TRUE(p.tm->StartNewTournament(KAEL));
    TournamentView* v = p.Open();
    v->OnResetTournament();
    // The bracket is over as soon as the reset returns, while the move to the fighter choice takes
    // some frames.
    EXPECT_EQ(p.tm->GetCurrentRound(), 3);
    ASSERT_TRUE(p.g.StepUntil([] { return MenuGame::Shown() == ViewIndex::ArcadeView; }, 60));
    // The reset has left the page, so it is opened again before its other button is tried.
    v = p.Open();
    v->OnNewTournament();
    EXPECT_TRUE(p.g.StepUntil([] { return MenuGame::Shown() == ViewIndex::ArcadeView; }, 60));
}

TEST(ArcadeViewTest, StartDrawsABracketAroundTheChosenFighterOnlyInTournamentMode) {
    TournamentPage p;
    ASSERT_TRUE(p.g.Open(ViewIndex::ArcadeView));
    auto* a = dynamic_cast<ArcadeView*>(ViewManager::I()->shownView());
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->itemUIList.size(), a->fighterDataList.size());
    // Owned fighters come first in the list; a locked one opens the unlock offer instead of being chosen.
    int owned = 0;
    for (auto& it : a->itemUIList) {
        // A tile's fighterId is a position in fighterDataList and not a warrior id, so the real id
        // is looked up there before asking the save.
        bool mine = DataManager::I()->IsUnlockCharacter(a->fighterDataList[size_t(it->fighterId)].id);
        EXPECT_EQ(it->isReady, mine);
        if (mine) {
            // Counts up as owned tiles are met: the first must be child 0, the next child 1, and
            // so on to 7, which leaves no room for a locked tile among them.
            EXPECT_EQ(it->gameObject().transform().GetSiblingIndex(), owned++);
        }
        EXPECT_EQ(it->OBJ_LOCK->activeSelf(), !mine);
    }
    EXPECT_EQ(owned, 8);
    CharacterItem* locked = nullptr;
    for (auto& it : a->itemUIList)
        if (!it->isReady) locked = it.Get();
    ASSERT_NE(locked, nullptr);
    a->OnSelectFighterUI(locked);
    p.g.Step(2);
    // If no dialog opened, this compares NONE with the expected index and reports a plain
    // mismatch.
    EXPECT_EQ(DialogManager::I()->TopDialog() ? DialogManager::I()->TopDialog()->dialogID : DialogIndex::NONE,
              DialogIndex::UnlockWarriorDialog);
    // Touching a locked fighter must leave the earlier choice as it was.
    EXPECT_NE(a->currentWarrior, locked->fighterId);
    DialogManager::I()->TopDialog()->OnBackKey();
    p.g.Step(30);

    // Choose the second owned fighter by its tile, as a tap would.
    CharacterItem* second = nullptr;
    for (auto& it : a->itemUIList)
        if (it->fighterId == 3) second = it.Get(); // Orrin, owned
    ASSERT_NE(second, nullptr);
    second->BTN_CHOOSE->Click();
    EXPECT_EQ(a->currentWarrior, 3);
    EXPECT_TRUE(second->P1_CHOOOSED->activeSelf());
    EXPECT_EQ(a->LBL_NAME->text(), a->fighterDataList[3].name);

    // The fighter is already chosen, so the mode is the one thing that differs between the two
    // calls of OnDone.
    GameManager::I()->gameMode = GameMode::VERSUS;
    a->OnDone();
    EXPECT_FALSE(p.tm->tournamentData) << "START does nothing outside the tournament";
    GameManager::I()->gameMode = GameMode::TOURNAMENT;
    a->OnDone();
    ASSERT_TRUE(p.tm->tournamentData);
    // The bracket keeps the warrior's id, while lastHeroChoose keeps his position in the list, 3.
    EXPECT_EQ(p.tm->GetPlayerWarriorID(), a->fighterDataList[3].id);
    EXPECT_EQ(DataManager::I()->saveData.lastHeroChoose, 3);
    EXPECT_TRUE(p.g.StepUntil([] { return MenuGame::Shown() == ViewIndex::TournamentView; }, 60));
}

TEST(ArcadeViewTest, WithFewerThanSevenOtherFightersStartSaysHowManyMoreAndDrawsNothing) {
    TournamentPage p;
    // Replaces the eight fighters of the fixture. Besides the chosen one, four are left of the
    // seven opponents needed, so three are missing.
    DataManager::I()->saveData.unlockCharacter = {11000000, 12000000, 13000000, 14000000, 15000000};
    ASSERT_TRUE(p.g.Open(ViewIndex::ArcadeView));
    auto* a = dynamic_cast<ArcadeView*>(ViewManager::I()->shownView());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentWarrior, 0);
    // The fixture clears only the bracket in memory, so one may still be stored. The test
    // therefore compares the store before and after, and does not expect it to be empty.
    const bool storedBefore = CryptoPrefs::HasKey(TournamentManager::SAVE_KEY);
    const std::string before = storedBefore ? CryptoPrefs::GetString(TournamentManager::SAVE_KEY, "") : "";
    a->OnDone();
    p.g.Step(5);
    auto* box = dynamic_cast<MessageDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title->text(), "Tournament");
    EXPECT_EQ(box->msg->text(), ArcadeView::MissingFightersText(3));
    // The line above takes its text from the view itself, so this one pins the number and the
    // wording on their own.
    EXPECT_NE(box->msg->text().find("3 more fighters"), std::string::npos) << box->msg->text();
    EXPECT_FALSE(p.tm->tournamentData);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::ArcadeView);
    EXPECT_EQ(CryptoPrefs::HasKey(TournamentManager::SAVE_KEY), storedBefore);
    if (storedBefore) {
        EXPECT_EQ(CryptoPrefs::GetString(TournamentManager::SAVE_KEY, ""), before);
    }
}

TEST(TournamentViewTest, ABracketSetAsideIsToldOnceAndANewTournamentOffered) {
    TournamentPage p;
    // Written straight into the prefs under the hashed key and in encrypted form, as CryptoPrefs
    // keeps its entries. The bracket claims round 1 but has no fighters, so it cannot be played
    // on.
    engine::PlayerPrefs::SetString(CryptoPrefs::GetHash(TournamentManager::SAVE_KEY),
                                   CryptoPrefs::Encrypt(R"({"currentRound":1,"warriorList":[]})"));
    p.tm->LoadTournamentData(); // as the boot does
    TournamentView* v = p.Open();
    p.g.Step(2);
    auto* box = dynamic_cast<MessageDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title->text(), "Tournament");
    // The unusable bracket is treated as none at all: nothing to start or reset, only a new
    // tournament.
    EXPECT_EQ(TournamentPage::Buttons(v), "-N-");
    box->OnBack();
    p.g.Step(30);
    // The page is opened a second time with no new load between, so a box now would mean that the
    // notice had not been used up by the first showing.
    p.Open();
    p.g.Step(2);
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr) << "told once";
}
