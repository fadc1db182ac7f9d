// The main menu and the mode selection on the shipped templates, in the real booted game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/screens/MenuView.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/SelectModeView.h"
#include "game/ui/screens/YesNoDialog.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using vaeloria::testing::MenuGame;

namespace {
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text() : "<none>";
}
} // namespace

TEST(MenuScreensTest, TheMenuShowsTheBalanceOverAClearBackdrop) {
    MenuGame g;
    ASSERT_EQ(MenuGame::Shown(), ViewIndex::MenuView);
    auto* menu = g.ViewOf<MenuView>(ViewIndex::MenuView);
    EXPECT_EQ(TextOf(menu->LBL_MONEY), "00") << "the \"0,0\" pattern shows two digits at least";
    // UIList holds the backdrops: entry 0 belongs to the ordinary menu pages and entry 1 to the
    // tournament. Switching views changes backdrop and blur together, which the checks follow page
    // by page.
    UI2DManager* ui2d = UI2DManager::I();
    EXPECT_FALSE(ui2d->Blur->activeSelf()) << "the main menu is the one page without blur";
    EXPECT_TRUE(ui2d->UIList[0]->activeSelf());
    g.Open(ViewIndex::SelectModeView);
    EXPECT_TRUE(ui2d->Blur->activeSelf());
    g.Open(ViewIndex::TournamentView);
    EXPECT_TRUE(ui2d->UIList[1]->activeSelf());
    EXPECT_FALSE(ui2d->UIList[0]->activeSelf());
    // Casts a number that has no backdrop in the list. The call must leave entry 1 active instead
    // of hiding it or reading past the end.
    ui2d->ShowUI(UI2DManager::UI2D(11));
    EXPECT_TRUE(ui2d->UIList[1]->activeSelf()) << "an unknown backdrop changes nothing";
    ui2d->ShowUI(UI2DManager::UI2D::MENU);
    EXPECT_TRUE(ui2d->UIList[0]->activeSelf());
    EXPECT_FALSE(ui2d->Blur->activeSelf());
}

TEST(MenuScreensTest, ModeRowsShowNameRuleRewardAndTheDifficultyOnlyForVersus) {
    MenuGame g;
    // Preset because the versus reward depends on it: normal pays the x200 expected in the table.
    // The singleton could otherwise hold another difficulty.
    GameManager::I()->gameDiff = GAME_DIFFICULT::NORMAL;
    ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
    auto* v = g.ViewOf<SelectModeView>(ViewIndex::SelectModeView);
    struct Case {
        GameMode mode;
        const char* name;
        const char* reward;
        bool diff;
    };
    const Case cases[] = {{GameMode::VERSUS, "VERSUS", "x200", true},
                          {GameMode::TOURNAMENT, "TOURNAMENT", "x900", false}, // a whole cup: 100 + 300 + 500
                          {GameMode::CHALLENGES, "CHALLENGES", "x???", false},
                          {GameMode::BOSS, "BOSS BATTLE", "x???", false},
                          {GameMode::TRAINING, "TRAINING", "x0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes just the page's own selection and its labels; the game's mode is written later,
        // by OnGo.
        v->OnSelectMode(c.mode);
        EXPECT_EQ(TextOf(v->LBL_MODE_NAME), c.name);
        EXPECT_EQ(TextOf(v->LBL_REWARD), c.reward);
        EXPECT_FALSE(TextOf(v->LBL_RULE).empty());
        EXPECT_EQ(v->BTN_DIFF->activeSelf(), c.diff);
        // The marks are found by position, so the children of ACTIVE_BTN must stay in the order of
        // the GameMode values. Exactly the mark of the chosen mode may be active.
        const auto& marks = v->ACTIVE_BTN->transform().children();
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_EQ(marks[i]->gameObject().activeSelf(), int(i) == int(c.mode)) << "mark " << i;
    }
    // The last row chosen was training, so a selection that wrote the mode would show here as
    // something other than versus.
    EXPECT_EQ(GameManager::I()->gameMode, GameMode::VERSUS) << "choosing a row writes nothing yet";
}

TEST(MenuScreensTest, TheDifficultyCyclesWrapsAndIsWrittenAtOnce) {
    MenuGame g;
    // Starting from normal, three presses go to hard, wrap round to easy and return to normal,
    // which covers the whole circle. The reward label has to follow each press.
    GameManager::I()->gameDiff = GAME_DIFFICULT::NORMAL;
    ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
    auto* v = g.ViewOf<SelectModeView>(ViewIndex::SelectModeView);
    v->OnSelectMode(GameMode::VERSUS);
    const std::pair<GAME_DIFFICULT, std::pair<const char*, const char*>> steps[] = {
        {GAME_DIFFICULT::HARD, {"DIFFICULT: HARD", "x300"}},
        {GAME_DIFFICULT::EASY, {"DIFFICULT: EASY", "x100"}},
        {GAME_DIFFICULT::NORMAL, {"DIFFICULT: NORMAL", "x200"}}};
    for (auto& [diff, texts] : steps) {
        v->OnChangeDiff();
        // Read straight after the press, without OnGo: the difficulty is stored at once, unlike
        // the mode.
        EXPECT_EQ(GameManager::I()->gameDiff, diff);
        EXPECT_EQ(TextOf(v->LBL_DIFF), texts.first);
        EXPECT_EQ(TextOf(v->LBL_REWARD), texts.second);
    }
}

TEST(MenuScreensTest, GoOpensTheChosenModesScreenAndBackEmptiesTheStack) {
    const std::pair<GameMode, ViewIndex> cases[] = {{GameMode::VERSUS, ViewIndex::VersusView},
                                                    {GameMode::TRAINING, ViewIndex::VersusView},
                                                    {GameMode::TOURNAMENT, ViewIndex::TournamentView},
                                                    {GameMode::CHALLENGES, ViewIndex::ChallengesView},
                                                    {GameMode::BOSS, ViewIndex::BossView}};
    // One game serves all the cases, so the pages pile up on the view stack. That gives the last
    // check something to clear.
    MenuGame g;
    for (auto [mode, target] : cases) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
        auto* v = g.ViewOf<SelectModeView>(ViewIndex::SelectModeView);
        v->OnSelectMode(mode);
        // Writes the chosen mode and asks for its screen. Versus and training share one screen, so
        // there the mode is what tells them apart.
        v->OnGo();
        // The lambda copies target under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        EXPECT_TRUE(g.StepUntil([t = target] { return MenuGame::Shown() == t; }, 30));
        EXPECT_EQ(GameManager::I()->gameMode, mode);
    }
    ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
    g.ViewOf<SelectModeView>(ViewIndex::SelectModeView)->OnBack();
    EXPECT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::MenuView; }, 30));
    // Of all the pages opened above, just the one that was left last remains. Without the
    // clearing, going back from the main menu could lead into old pages.
    EXPECT_EQ(ViewManager::stackView, (std::vector<ViewIndex>{ViewIndex::SelectModeView}));
}

TEST(MenuScreensTest, TheMenusDirectButtonsWriteTheModeAndOpenItsScreen) {
    MenuGame g;
    auto* menu = g.ViewOf<MenuView>(ViewIndex::MenuView);
    struct Case {
        // A pointer to the button's handler, so one loop can press four different buttons on the
        // same view.
        void (MenuView::*press)();
        GameMode mode;
        ViewIndex view;
    };
    const Case cases[] = {{&MenuView::OnVersus, GameMode::VERSUS, ViewIndex::VersusView},
                          {&MenuView::OnTraning, GameMode::TRAINING, ViewIndex::VersusView},
                          {&MenuView::OnTournament, GameMode::TOURNAMENT, ViewIndex::TournamentView},
                          {&MenuView::OnStory, GameMode::CHALLENGES, ViewIndex::ChallengesView}};
    for (const Case& c : cases) {
        // The previous case left another screen open, so the menu is brought back first. The view
        // object is the same one, and menu stays valid.
        ASSERT_TRUE(g.Open(ViewIndex::MenuView));
        (menu->*c.press)();
        EXPECT_TRUE(g.StepUntil([v = c.view] { return MenuGame::Shown() == v; }, 30));
        EXPECT_EQ(GameManager::I()->gameMode, c.mode);
    }
}

TEST(MenuScreensTest, TheBackKeyAsksToQuitFromEveryMenuScreen) {
    MenuGame g;
    for (ViewIndex id :
         {ViewIndex::MenuView, ViewIndex::SelectModeView, ViewIndex::ShopView, ViewIndex::LukyWheel}) {
        SCOPED_TRACE(ViewIndexName(id));
        ASSERT_TRUE(g.Open(id));
        // Key sends a press and a release with a step after each, so the second escape below
        // counts as a new press and not as the first one held down.
        g.Key(SDL_SCANCODE_ESCAPE);
        auto* q = dynamic_cast<YesNoDialog*>(DialogManager::I()->TopDialog());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(TextOf(q->title), "Exit Game");
        EXPECT_EQ(TextOf(q->LBL_CONTENT), "Do you want to quit game?");
        // The same key means ask on a page and no on the question. The page underneath has to stay
        // open, and no quit request may be left behind.
        g.Key(SDL_SCANCODE_ESCAPE); // on the question itself the back key answers no
        EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
        EXPECT_FALSE(engine::Application::quitRequested());
        EXPECT_EQ(MenuGame::Shown(), id);
    }
    // Asked once more from the last page of the loop, this time answered with yes. The quit
    // request is static; MenuGame clears it when it starts and when it ends, so later tests do not
    // see it.
    g.Key(SDL_SCANCODE_ESCAPE);
    dynamic_cast<YesNoDialog*>(DialogManager::I()->TopDialog())->OnYES();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(MenuScreensTest, KeyboardMovesAVisibleFocusAndEnterPresses) {
    MenuGame g;
    auto* nav = MenuNavigation::I();
    // One step lets the navigation pick its first focus before it is read.
    g.Step();
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject().name, "BTN_PLAY") << "the main action has the focus first";
    g.Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(nav->focused()->gameObject().name, "BTN_VERSUS");
    g.Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(nav->focused()->gameObject().name, "BTN_TOURNAMENT");
    // The ring is checked after the arrow keys because it appears only with keyboard use, while
    // the focus itself exists from the start.
    EXPECT_TRUE(engine::GameObject::Find("FocusRing")->activeSelf()) << "shown once the keyboard is in use";
    // Moves off BTN_TOURNAMENT before Enter. The mode selection opening, and not the tournament
    // page, shows that the focus really went back up.
    g.Key(SDL_SCANCODE_UP);
    g.Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::SelectModeView; }, 30));
}

TEST(MenuScreensTest, TheFreeUnlockGivesTheFirstAffordableLockedFighter) {
    MenuGame g;
    auto* menu = g.ViewOf<MenuView>(ViewIndex::MenuView);
    DataManager::I()->saveData.money =
        1600; // covers Juno Spark (1500), the first such locked fighter in order
    // Called by hand, since the balance was changed after the menu had already opened.
    menu->CheckUnlockNew();
    EXPECT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::UnlockFighterView; }, 30));
    // Two values are handed to the unlock page through GameManager: the fighter to present and the
    // page to return to afterwards.
    EXPECT_EQ(GameManager::I()->showUnlockWarrior, 19000000);
    EXPECT_EQ(GameManager::I()->queuViewIndex, ViewIndex::MenuView);
    // 1600 would cover the price of 1500; a sale would leave 100.
    EXPECT_EQ(DataManager::I()->saveData.money, 1600) << "given away, not sold";
    const auto& owned = DataManager::I()->saveData.unlockCharacter;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 19000000), owned.end());
}

TEST(MenuScreensTest, ARecoveredSaveIsReportedOnceOnTheMainMenu) {
    // Damages the save before MenuGame exists, because the boot is what reads it. The entry is
    // stored under the hash of its key, so the test has to use the same hash to hit it.
    engine::PlayerPrefs::SetString(CryptoPrefs::GetHash(DataManager::SAVE_KEY), "damaged, not a save at all");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    MenuGame g;
    auto* box = dynamic_cast<MessageDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(box, nullptr) << "the player is told on the first menu frame";
    EXPECT_EQ(TextOf(box->title), "Saved Game");
    // The store keeps backups from earlier tests, so either sentence may come.
    const std::string msg = TextOf(box->msg);
    EXPECT_TRUE(msg.find("previous save was restored") != std::string::npos ||
                msg.find("new game was started") != std::string::npos)
        << msg;
    // Closes the message, then leaves the menu and comes back. The report hangs on the menu being
    // shown, so a second visit is what proves it is given once.
    box->OnBack();
    ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
    ASSERT_TRUE(g.Open(ViewIndex::MenuView));
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr) << "once";
}
