// The reward and pause pages of a battle on the real booted game's in-game view group.
#include <gtest/gtest.h>

#include "engine/platform/HouseAdServer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRect.h"
#include "game/data/DataManager.h"
#include "game/modes/TournamentManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/BattleExits.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/PauseView.h"
#include "game/ui/screens/RewardView.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Runs the reward and pause pages in a booted game without leaving it: the scene change and reload
// exits are replaced by counters, so a test can press an exit button and go on inspecting the
// page. A test first settles the video state with VideoLoaded, then calls Open, which writes the
// battle's mode, difficulty and result to GameManager before showing the page. Button handlers are
// called directly and Seconds lets the delayed steps behind them run.
struct RewardPage {
    MenuGame g;
    int scenes = 0, reloads = 0;
    RewardView* view = nullptr;

    RewardPage() {
        BattleExits::changeScene = [this] { ++scenes; };
        BattleExits::reloadScene = [this] { ++reloads; };
        ViewManager::I()->SwitchViewGroup(ViewGroupIndex::InGameViewGroup);
        g.Step(4);
    }
    // The exits are static and their lambdas hold this object's address, so they must be cleared
    // before it goes away.
    ~RewardPage() { BattleExits::Clear(); }

    // Opens the page for a finished battle of `mode`.
    void Open(GameMode mode, bool win, GAME_DIFFICULT diff = GAME_DIFFICULT::EASY) {
        // The result has to be in place before the page opens, since the title, reward and buttons
        // are checked straight after opening.
        GameManager::I()->gameMode = mode;
        GameManager::I()->gameDiff = diff;
        GameManager::I()->isWin = win;
        ASSERT_TRUE(g.Open(ViewIndex::RewardView));
        // ASSERT_ macros need a function that returns void, so the page is handed over through
        // this field.
        view = dynamic_cast<RewardView*>(ViewManager::I()->shownView());
        ASSERT_NE(view, nullptr);
    }
    // An empty reference counts as not shown. Only the object's own active flag is read, not those
    // of its parents.
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go.Get() && go->activeSelf(); }
    float ClaimX() const { return view->BTN_CLAIM->GetComponent<engine::UIRect>()->anchoredPosition().x; }
    std::string Reward() const { return view->LBL_REWARD->text(); }
    // Converts seconds to frames at 60 a second, cut down to a whole number plus one to land past
    // the moment: 1 s is 61 frames, 0.1 s is 7.
    void Seconds(float s) { g.Step(int(s * 60) + 1); }
    void VideoLoaded(bool loaded) {
        RQ_Interface* ads = RQ_Interface::Current();
        ASSERT_NE(ads, nullptr);
        if (loaded) {
            // A real load is awaited first, with a limit of 120, so that there is a video to play.
            // For false the flag is simply overwritten, whatever the service has reached.
            ASSERT_TRUE(g.StepUntil([ads] { return ads->RewardLoaded; }, 120));
        }
        ads->RewardLoaded = loaded;
    }
};
} // namespace

// Two separate games, one per block: the first claims plainly without a video, the second doubles
// through one. The first game and its exits are torn down before the second starts, and each block
// measures money from its own starting balance.
TEST(RewardViewTest, AHardVersusWinPays300Or600DoubledWithTheLabelsInOrder) {
    {
        RewardPage p;
        p.VideoLoaded(false);
        int before = DataManager::I()->money();
        p.Open(GameMode::VERSUS, true, GAME_DIFFICULT::HARD);
        const std::string shownBefore = p.view->TOTAL_COIN->text();
        EXPECT_EQ(p.view->LBL_TITLE->text(), "You Win");
        EXPECT_EQ(p.Reward(), "Your Reward \n<sprite=0><color=#FFF600>300</color>");
        EXPECT_TRUE(p.Shown(p.view->BTN_CLAIM));
        EXPECT_FALSE(p.Shown(p.view->BTN_CLAIM_X2)) << "no video loaded: no doubling";
        // Without the doubling button beside it the claim button stands at x 0; the second block
        // expects it moved to CLAIM_X_WITH_VIDEO.
        EXPECT_EQ(p.ClaimX(), 0.0f);
        for (auto* b : {&p.view->BTN_REPLAY, &p.view->BTN_MAIN_MENU, &p.view->BTN_END_TOURNAMENT})
            EXPECT_FALSE(p.Shown(*b));
        // Tapped twice (and once more while the coins fly): paid once.
        p.view->OnClaim();
        p.view->OnClaim();
        p.Seconds(1);
        // This third call comes 61 frames after the first, when the money is already credited, and
        // must still not pay again.
        p.view->OnClaim();
        EXPECT_EQ(DataManager::I()->money(), before + 300);
        EXPECT_EQ(p.scenes, 0) << "the coins fly before the page leaves";
        EXPECT_NE(p.view->TOTAL_COIN->text(), shownBefore) << "the first coins have landed";
        // Counted on top of the second already waited, so the delay since the claim has certainly
        // run out.
        p.Seconds(RewardView::CHANGE_SCENE_DELAY);
        EXPECT_EQ(p.scenes, 1);
        EXPECT_EQ(p.view->TOTAL_COIN->text(), MenuBalanceText()) << "every coin has landed on the counter";
        EXPECT_EQ(GameManager::I()->gameMode, GameMode::VERSUS);
        // Checked again after the exit, because leaving the page must not credit a second time.
        EXPECT_EQ(DataManager::I()->money(), before + 300);
    }
    {
        RewardPage p;
        p.VideoLoaded(true);
        int before = DataManager::I()->money();
        p.Open(GameMode::VERSUS, true, GAME_DIFFICULT::HARD);
        EXPECT_TRUE(p.Shown(p.view->BTN_CLAIM_X2));
        EXPECT_EQ(p.ClaimX(), RewardView::CLAIM_X_WITH_VIDEO);
        EXPECT_FALSE(p.Shown(p.view->X2));
        p.view->OnClaimX2();
        p.view->OnClaim(); // ignored while the video plays
        // The wait runs just past the video's length, so closing the screen afterwards counts as
        // having watched it.
        p.Seconds(engine::HouseAdServer::VIDEO_SECONDS + 0.1f);
        auto* screen = engine::FindObjectOfType<HouseAdScreen>();
        ASSERT_NE(screen, nullptr);
        screen->closeButton()->Click();
        // First only the display doubles, 300 to 600, along with the X2 mark. The balance must
        // still be the old one here, which separates the doubling step from the credit step.
        p.Seconds(0.1f + RewardView::X2_DELAY);
        EXPECT_TRUE(p.Shown(p.view->X2));
        EXPECT_EQ(p.Reward(), "You reward \n<sprite=0><color=#FFF600>600</color>");
        EXPECT_EQ(DataManager::I()->money(), before) << "the credit follows the doubling after a second";
        // After this further delay the whole 600 arrives in one credit, not 300 and then another
        // 300.
        p.Seconds(RewardView::GET_COINS_DELAY);
        EXPECT_EQ(DataManager::I()->money(), before + 600);
        p.Seconds(RewardView::CHANGE_SCENE_DELAY);
        EXPECT_EQ(p.scenes, 1);
        EXPECT_EQ(DataManager::I()->money(), before + 600);
    }
}

// Closing the video after about one second earns no doubling but must release the isGetting lock,
// otherwise the player could no longer claim at all. The plain claim then pays the normal 200.
TEST(RewardViewTest, AVideoClosedEarlyReopensBothClaims) {
    RewardPage p;
    p.VideoLoaded(true);
    int before = DataManager::I()->money();
    p.Open(GameMode::VERSUS, true, GAME_DIFFICULT::NORMAL);
    p.view->OnClaimX2();
    p.Seconds(1);
    engine::FindObjectOfType<HouseAdScreen>()->closeButton()->Click();
    p.Seconds(0.2f);
    EXPECT_FALSE(p.view->isGetting);
    p.view->OnClaim();
    // Seven frames are enough for a plain claim to be credited; only the doubled path waits for
    // X2_DELAY and GET_COINS_DELAY.
    p.Seconds(0.1f);
    EXPECT_EQ(DataManager::I()->money(), before + 200);
    EXPECT_FALSE(p.Shown(p.view->X2));
}

// A training win still shows the claim button's path with a reward of 0: claiming leaves the page
// after the usual delay with the balance unchanged.
TEST(RewardViewTest, TrainingPaysNothingAndReturnsToTheMainMenu) {
    RewardPage p;
    int before = DataManager::I()->money();
    p.Open(GameMode::TRAINING, true);
    EXPECT_EQ(p.Reward(), "Your Reward \n<sprite=0><color=#FFF600>0</color>");
    p.view->OnClaim();
    p.Seconds(RewardView::CHANGE_SCENE_DELAY + 0.1f);
    EXPECT_EQ(DataManager::I()->money(), before);
    EXPECT_EQ(p.scenes, 1);
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::MenuView);
}

// One game goes through two losses, first in a tournament and then in training, to compare which
// buttons each mode offers and where they lead.
TEST(RewardViewTest, LossPagesByMode) {
    RewardPage p;
    int played = DataManager::I()->saveData.totalPlayMatch, won = DataManager::I()->saveData.totalWinMatch;
    p.Open(GameMode::TOURNAMENT, false);
    EXPECT_EQ(p.view->LBL_TITLE->text(), "You Lose");
    EXPECT_EQ(p.Reward(), "Power up and try again!");
    EXPECT_TRUE(p.Shown(p.view->BTN_END_TOURNAMENT));
    for (auto* b : {&p.view->BTN_CLAIM, &p.view->BTN_CLAIM_X2, &p.view->BTN_REPLAY, &p.view->BTN_MAIN_MENU})
        EXPECT_FALSE(p.Shown(*b));
    // No button has been pressed yet, so the match is counted by opening the page itself; the win
    // total must not move.
    EXPECT_EQ(DataManager::I()->saveData.totalPlayMatch, played + 1) << "a tournament match is logged";
    EXPECT_EQ(DataManager::I()->saveData.totalWinMatch, won);
    // A bracket is started only now, so that ending the tournament has a running one to give up.
    ASSERT_TRUE(TournamentManager::I()->StartNewTournament(11000000));
    p.view->OnEndTournament();
    EXPECT_EQ(TournamentManager::I()->GetCurrentRound(), TournamentData::FINISHED)
        << "the bracket is given up";
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::TournamentView);
    EXPECT_EQ(p.scenes, 1);

    int before = DataManager::I()->money();
    // Another view has to be shown in between, so that the reward page is opened anew and lays
    // itself out for training.
    ViewManager::SwitchView(ViewIndex::EmptyView);
    p.g.Step(3);
    p.Open(GameMode::TRAINING, false);
    EXPECT_FALSE(p.Shown(p.view->BTN_END_TOURNAMENT));
    EXPECT_TRUE(p.Shown(p.view->BTN_REPLAY));
    EXPECT_TRUE(p.Shown(p.view->BTN_MAIN_MENU));
    // Both exits can be tried on the same page because the hooks only count: the menu goes through
    // changeScene and the replay through reloadScene.
    p.view->OnMainMenu();
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::VersusView)
        << "training's menu is the versus page";
    p.view->OnReplay();
    EXPECT_EQ(p.reloads, 1);
    EXPECT_EQ(DataManager::I()->money(), before) << "a loss pays nothing";
}

// Finishing two rounds brings the bracket to round 2, the final, before the page opens. The reward
// is therefore the final's 500, and the win is what moves the bracket on to FINISHED.
TEST(RewardViewTest, ATournamentWinInTheFinalPays500) {
    RewardPage p;
    TournamentManager* tm = TournamentManager::I();
    ASSERT_TRUE(tm->StartNewTournament(11000000));
    tm->FinishRound();
    tm->FinishRound();
    ASSERT_EQ(tm->GetCurrentRound(), 2);
    int before = DataManager::I()->money(), won = DataManager::I()->saveData.totalWinMatch;
    p.Open(GameMode::TOURNAMENT, true);
    EXPECT_EQ(p.Reward(), "Your Reward \n<sprite=0><color=#FFF600>500</color>");
    p.view->OnClaim();
    p.Seconds(RewardView::CHANGE_SCENE_DELAY + 0.1f);
    EXPECT_EQ(DataManager::I()->money(), before + 500);
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::TournamentView);
    EXPECT_EQ(DataManager::I()->saveData.totalWinMatch, won + 1);
    EXPECT_EQ(tm->GetCurrentRound(), TournamentData::FINISHED) << "the final won closes the bracket";
    // Slot 0 is the player, whose own round count reaches 3 after the two rounds finished above
    // and the final.
    EXPECT_EQ(tm->tournamentData->warriorList[0].currentRound, 3) << "the player is the champion";
}

TEST(PauseViewTest, TogglesFollowTheSettingsAndExitLeavesWithoutAResult) {
    RewardPage p; // the in-game group and recorded exits
    std::vector<bool> pauses;
    // Every pause call is recorded with its value, and the recorder must be in place before the
    // page opens. Comparing the whole list later also proves that no further call, such as an
    // unpause, was made.
    BattleExits::pauseGame = [&](bool on) { pauses.push_back(on); };
    // A mix of on and off, so that both looks of a toggle are checked as the page opens.
    DataManager::SetSoundOn(true);
    DataManager::SetMusicOn(false);
    DataManager::SetVibrateOn(false);
    ASSERT_TRUE(p.g.Open(ViewIndex::PauseView));
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "the battle stands still under the page";
    auto* pause = dynamic_cast<PauseView*>(ViewManager::I()->shownView());
    ASSERT_NE(pause, nullptr);
    // A toggle's first child is its "on" picture and the second its "off" picture, so (true,
    // false) reads as on and (false, true) as off.
    auto looks = [](const engine::Ref<engine::GameObject>& toggle) {
        const auto& c = toggle->transform().children();
        return std::make_pair(c[0]->gameObject().activeSelf(), c[1]->gameObject().activeSelf());
    };
    EXPECT_EQ(looks(pause->Sound), std::make_pair(true, false));
    EXPECT_EQ(looks(pause->Music), std::make_pair(false, true));
    EXPECT_EQ(looks(pause->Vibrate), std::make_pair(false, true));
    pause->OnSound();
    // Vibrate is pressed twice and ends off as it began, while sound and music are pressed once
    // and end flipped.
    pause->OnVibrate();
    pause->OnVibrate();
    pause->OnMusic();
    EXPECT_FALSE(DataManager::IsSoundOn());
    EXPECT_TRUE(DataManager::IsMusicOn());
    EXPECT_FALSE(DataManager::IsVibrateOn());
    EXPECT_EQ(looks(pause->Sound), std::make_pair(false, true));
    EXPECT_EQ(looks(pause->Music), std::make_pair(true, false));
    EXPECT_EQ(looks(pause->Vibrate), std::make_pair(false, true));

    pause->OnControl();
    EXPECT_EQ(DialogManager::I()->TopDialog()->dialogID, DialogIndex::ControlDialog);
    // The help has to be closed again so that the exit below is made from the pause page alone.
    DialogManager::I()->TopDialog()->OnBackKey();

    // A full copy rather than a reference, so that it keeps the values from before the exit.
    const GameSaveData before = DataManager::I()->saveData;
    GameManager::I()->gameMode = GameMode::BOSS;
    pause->OnExit();
    EXPECT_EQ(p.scenes, 1);
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "the battle is left, not unpaused";
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::BossView);
    // Leaving a boss fight from the pause page is neither a win nor a loss: no money, no match
    // counted and no step to another boss.
    EXPECT_EQ(DataManager::I()->saveData.money, before.money);
    EXPECT_EQ(DataManager::I()->saveData.totalPlayMatch, before.totalPlayMatch);
    EXPECT_EQ(DataManager::I()->saveData.bossData.bossID, before.bossData.bossID);
    // The toggle above left the sound off, so it is switched back on.
    DataManager::SetSoundOn(true);
}
