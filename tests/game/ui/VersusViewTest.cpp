// The versus and training selection on the real booted game: the shipped fighter and stage tables, the
// shipped templates, the house-ad videos of the desktop build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/HouseAdServer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRect.h"
#include "game/data/DataManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GameManager.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/VersusView.h"
#include "game/ui/screens/YesNoDialog.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;
using Step = VersusView::ChooseStep;

namespace {
// Positions in the shipped list (the table without its coming-soon rows).
constexpr int KAEL = 0, KAEL_ASCENDED = 1, MIRA = 3, ORRIN = 5, NYX = 11, JUNO_TRIAL = 12, VAROS = 13;
// Indices into the list, not fighter ids. The set iterates in ascending order, and the first test
// relies on this when it copies the set into the expected tile order. Trial index 12 is left out
// because that fighter can be tried but is not owned.
const std::set<int> OWNED = {0, 3, 5, 6, 7, 9, 10, 11}; // a new game's free fighters
constexpr int LIST_SIZE = 18, STAGES = 6;

// Members are initialised before the constructor body runs, so the MenuGame exists by the time the
// body asks for the save and the ads singletons. The view pointer stays null until the first Open,
// so the helpers that reach through it must not be called earlier.
struct Versus {
    MenuGame g;
    VersusView* view = nullptr;

    // A new game's save with the day's trial and videos as given.
    explicit Versus(int lastHero = KAEL, bool trialUsed = false, bool videosLeft = true) {
        GameSaveData& save = DataManager::I()->saveData;
        save = GameSaveData{}; // the save may hold another test's purchases
        save.InitData();
        // These two choices must follow the reset and InitData above, because assigning a fresh
        // GameSaveData would wipe them. They must also be in place before Open, which is when the
        // list reads them.
        save.lastHeroChoose = lastHero;
        save.warriorTried = trialUsed;
        RQ_Interface* ads = RQ_Interface::Current();
        ads->maxRewardPerDay = videosLeft ? -1 : 0; // -1: no daily cap; 0: none left today
    }
    void Open(GameMode mode = GameMode::VERSUS) {
        GameManager::I()->gameMode = mode;
        if (view) { // away and back: the same instance is set up again
            ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
        }
        // The ASSERT macros return from the enclosing function, so this helper has to stay void.
        // They leave only Open on a failure, not the test that called it.
        ASSERT_TRUE(g.Open(ViewIndex::VersusView));
        g.Step(2);
        view = g.ViewOf<VersusView>(ViewIndex::VersusView);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->itemUIList.size(), size_t(LIST_SIZE));
    }
    CharacterItem& Tile(int i) { return *view->itemUIList[size_t(i)]; }
    void Tap(int i) { Tile(i).BTN_CHOOSE->Click(); }
    // Reads the object's own active flag, not that of its parents, and counts an empty reference
    // as off.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
    // 0 locked badge, 1 trial badge, 2 neither.
    int Badge(int i) {
        bool lock = On(Tile(i).OBJ_LOCK), trial = On(Tile(i).OBJ_TRIAL);
        // Both badges lit at once gives -1, a value no test expects, so that mix fails instead of
        // passing for one of the three valid states.
        return lock && !trial ? 0 : !lock && trial ? 1 : !lock && !trial ? 2 : -1;
    }
    // Each of these two helpers demands one button on and the other off. If both or neither were
    // visible, both helpers would return false.
    bool NextShown() { return On(view->btn_next) && !On(view->btn_trial); }
    bool TrialShown() { return On(view->btn_trial) && !On(view->btn_next); }
    BaseDialog* Top() { return DialogManager::I()->TopDialog(); }
    // Converts seconds to frames at 60 per second. The cast drops the fraction, so one extra frame
    // makes sure the full time has passed: 1.0 s runs 61 frames.
    void Seconds(float s) { g.Step(int(s * 60) + 1); }
    // Plays the offered house-ad video; `toTheEnd` false closes it early.
    void WatchVideo(bool toTheEnd) {
        // The extra tenth of a second carries the clock past the end of the video, so the click on
        // the close button counts as a finished viewing. Closing after one second counts as an
        // early exit.
        Seconds(toTheEnd ? engine::HouseAdServer::VIDEO_SECONDS + 0.1f : 1.0f);
        auto* screen = engine::FindObjectOfType<HouseAdScreen>();
        ASSERT_NE(screen, nullptr);
        screen->closeButton()->Click();
        // The frames after the click let the outcome reach the view or a dialog before the caller
        // checks it.
        Seconds(0.2f);
    }
};
} // namespace

TEST(VersusViewTest, TheListShowsOwnedThenTrialThenLockedAndOpensOnTheLastFighter) {
    Versus v(NYX);
    GameManager::I()->ShowRating = 1;
    v.Open();
    EXPECT_EQ(GameManager::I()->ShowRating, -1) << "the rating prompt was asked for, once";
    EXPECT_EQ(v.view->title_text->text(), "VERSUS");
    EXPECT_EQ(v.view->next_text->text(), "NEXT");
    EXPECT_FALSE(Versus::On(v.view->btn_Undo));
    EXPECT_TRUE(v.NextShown());

    // Sibling order: the owned in list order, then the one trial offer, then every locked tile.
    std::vector<int> order(LIST_SIZE);
    // Inverts the mapping: the slot is the sibling index and the value is the tile found there, so
    // the vector reads as the order on screen.
    for (int i = 0; i < LIST_SIZE; ++i)
        order[size_t(v.Tile(i).transform().GetSiblingIndex())] = i;
    // Works out to 0, 3, 5, 6, 7, 9, 10, 11, then 12, then 1, 2, 4, 8 and 13 to 17. That is 8 + 1
    // + 9 = 18 entries, the full list.
    std::vector<int> expected(OWNED.begin(), OWNED.end());
    expected.push_back(JUNO_TRIAL);
    for (int i = 0; i < LIST_SIZE; ++i)
        if (!OWNED.count(i) && i != JUNO_TRIAL) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(v.view->charUnlockedList, std::vector<int>(OWNED.begin(), OWNED.end()));
    EXPECT_EQ(v.view->charTrialList, std::vector<int>{JUNO_TRIAL});
    for (int i = 0; i < LIST_SIZE; ++i) {
        // Uses the same codes as Badge. Owned and trial tiles both count as ready, so only code 0
        // goes with isReady being false.
        const int badge = OWNED.count(i) ? 2 : i == JUNO_TRIAL ? 1 : 0;
        EXPECT_EQ(v.Badge(i), badge) << "tile " << i;
        EXPECT_EQ(v.Tile(i).isReady, badge != 0) << "tile " << i;
    }

    // Opens on the last fighter: marked P1, named under the large avatar, and scrolled to its row (the
    // eighth ready tile sits on row 1 of 0..4).
    EXPECT_EQ(v.view->currentP1Warrior, NYX);
    EXPECT_EQ(v.Tile(NYX).chooseId, 1);
    EXPECT_TRUE(Versus::On(v.Tile(NYX).P1_CHOOOSED));
    EXPECT_FALSE(v.Tile(NYX).BTN_CHOOSE->interactable);
    EXPECT_EQ(v.view->player_name->text(), "NYX SHADE");
    EXPECT_EQ(v.view->player_avt->sprite, "sprites/avatars/avatar_nyx.svg");
    EXPECT_EQ(v.view->npc_avt->sprite, "sprites/avatars/random.svg");
    // The scroll is animated, so its full duration has to pass before the position is read.
    v.Seconds(VersusView::SCROLL_SECONDS);
    // The tiles stand four to a row and 18 of them fill rows 0 to 4. NYX is the eighth ready tile,
    // index 7, so its row is 7 / 4 = 1 and the position is 1 - 1/4 = 0.75, where 1 is the top.
    EXPECT_NEAR(v.view->ScrollListRoot->normalizedPosition().y, 0.75f, 0.01f);

    v.Open(GameMode::TRAINING);
    EXPECT_EQ(v.view->title_text->text(), "TRAINING");
    EXPECT_EQ(v.view->currentP1Warrior, NYX) << "the same view instance keeps the player's pick";
}

TEST(VersusViewTest, TheListOpensOnTheLastFighterOnlyWhenItCanBeTaken) {
    struct Case {
        int lastHero;
        bool trialUsed;
        int opensOn;
    };
    // The last two rows are out of range on either side, 25 and -3. They must fall back to the
    // first fighter rather than index the table.
    const Case cases[] = {{MIRA, false, MIRA},
                          {JUNO_TRIAL, false, JUNO_TRIAL}, // today's trial still open
                          {JUNO_TRIAL, true, KAEL},        // locked and the trial used
                          {KAEL_ASCENDED, false, KAEL},    // locked, and no trial fighter
                          {LIST_SIZE + 7, false, KAEL},    // a save from a larger table
                          {-3, false, KAEL}};
    for (const Case& c : cases) {
        // Each case needs a game of its own. A view instance that is opened again keeps its
        // earlier pick, which would hide the effect of the saved fighter.
        Versus v(c.lastHero, c.trialUsed);
        v.Open();
        EXPECT_EQ(v.view->currentP1Warrior, c.opensOn) << "lastHeroChoose " << c.lastHero;
        EXPECT_EQ(v.TrialShown(), c.opensOn == JUNO_TRIAL) << "lastHeroChoose " << c.lastHero;
    }
}

TEST(VersusViewTest, ATrialFighterPlaysAfterOneVideoAndStartingTheFightUsesTheDay) {
    Versus v(KAEL);
    v.Open();
    v.Tap(JUNO_TRIAL);
    EXPECT_TRUE(v.TrialShown()) << "a trial pick shows the trial button instead of NEXT";
    EXPECT_EQ(v.view->currentP1Warrior, JUNO_TRIAL);

    v.view->OnTrialWarrior();
    // The cast yields null for an empty dialog stack as well as for a dialog of another type, so
    // the following assertion covers both.
    auto* question = dynamic_cast<YesNoDialog*>(v.Top());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title->text(), "Trial");
    EXPECT_EQ(question->LBL_CONTENT->text(), "Show ADS to try this fighter!");
    question->OnNO();
    v.g.Step(2);
    EXPECT_EQ(v.view->currentStep, Step::CHOOSE_P1) << "no: nothing happens";

    v.view->OnTrialWarrior();
    dynamic_cast<YesNoDialog*>(v.Top())->OnYES();
    v.WatchVideo(true);
    EXPECT_TRUE(v.view->rewared);
    EXPECT_EQ(v.view->currentStep, Step::CHOOSE_P2) << "the watched video moves straight to step two";
    EXPECT_EQ(v.view->next_text->text(), "PLAY");
    EXPECT_EQ(v.Badge(JUNO_TRIAL), 0) << "step two withdraws the trial offers";
    EXPECT_FALSE(v.Tile(JUNO_TRIAL).isReady);

    // Undo offers the trial again; picking it on this instance needs no second video.
    v.view->OnResetChoose();
    EXPECT_EQ(v.Badge(JUNO_TRIAL), 1);
    // Another fighter is picked in between so that the trial fighter is chosen afresh. NEXT then
    // shows that the reward flag outlived the undo.
    v.Tap(KAEL);
    v.Tap(JUNO_TRIAL);
    EXPECT_TRUE(v.NextShown());
    v.view->OnDone();
    ASSERT_EQ(v.view->currentStep, Step::CHOOSE_P2);
    // The rival is remembered before PLAY so that the id handed to the battle can be compared with
    // the one drawn in step two.
    const int rival = v.view->currentP2Warrior;
    ASSERT_FALSE(DataManager::I()->saveData.warriorTried) << "only starting the fight uses the trial";
    v.view->OnDone(); // PLAY
    GameManager* gm = GameManager::I();
    // The battle receives the fighter's id from the table, not the list index 12. The stage is
    // passed on one-based, so currentMap 0 becomes map_id 1.
    EXPECT_EQ(gm->player_id, 19000000);
    EXPECT_EQ(gm->npc_id, v.view->fighterDataList[size_t(rival)].id);
    EXPECT_EQ(gm->map_id, v.view->currentMap + 1);
    EXPECT_TRUE(DataManager::I()->saveData.warriorTried);
    EXPECT_EQ(DataManager::I()->saveData.lastHeroChoose, JUNO_TRIAL);

    // The next set-up of the list shows the trial tile locked.
    v.view->currentStep = Step::CHOOSE_P1;
    // Rebuilds the list in place, without leaving the view. With warriorTried now set, the trial
    // tile falls back to locked although this instance has already earned the video reward.
    v.view->UpdateUI();
    EXPECT_EQ(v.Badge(JUNO_TRIAL), 0);
    EXPECT_TRUE(v.view->charTrialList.empty());
}

TEST(VersusViewTest, TrialRefusalsNoVideoLeftAndAVideoClosedEarly) {
    {
        Versus v(JUNO_TRIAL, false, /*videosLeft*/ false);
        v.Open();
        EXPECT_EQ(v.Badge(JUNO_TRIAL), 0) << "no video today: no trial offers";
        EXPECT_TRUE(v.view->charTrialList.empty());
        // The offer list and the opening pick are decided separately. The day's trial is unused,
        // so the view still opens on the saved trial fighter even though its tile shows the locked
        // badge.
        EXPECT_TRUE(v.TrialShown()) << "the last pick was the trial fighter";
        v.view->OnTrialWarrior();
        // With the daily cap at 0 the refusal comes at once, and the yes/no question is not asked
        // first.
        auto* box = dynamic_cast<MessageDialog*>(v.Top());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title->text(), "Reward Failed");
        EXPECT_EQ(box->msg->text(), "Reward Ads not Available. Come back tomorrow!");
    }
    {
        Versus v(KAEL);
        v.Open();
        v.Tap(JUNO_TRIAL);
        // The enclosing braces have already ended the first game, so this half starts from a new
        // save with videos available.
        v.view->OnTrialWarrior();
        dynamic_cast<YesNoDialog*>(v.Top())->OnYES();
        v.WatchVideo(false);
        auto* box = dynamic_cast<MessageDialog*>(v.Top());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title->text(), "Not Complete");
        EXPECT_EQ(box->msg->text(), "Videos Ads not Complete! Plese Try Again!");
        EXPECT_FALSE(v.view->rewared);
        EXPECT_EQ(v.view->currentStep, Step::CHOOSE_P1);
    }
}

TEST(VersusViewTest, StepTwoDrawsAnOwnedRivalWhichThePlayerMayChangeAndUndoReturns) {
    Versus v(ORRIN);
    v.Open();
    v.view->OnDone();
    EXPECT_EQ(v.view->currentStep, Step::CHOOSE_P2);
    EXPECT_TRUE(Versus::On(v.view->btn_Undo));
    // The draw is not seeded here, so the rest of the test has to hold for whichever owned rival
    // comes up.
    const int rival = v.view->currentP2Warrior;
    EXPECT_NE(rival, ORRIN);
    EXPECT_TRUE(OWNED.count(rival));
    EXPECT_EQ(v.Tile(rival).chooseId, 2);
    EXPECT_TRUE(Versus::On(v.Tile(rival).P2_CHOOOSED));
    EXPECT_TRUE(Versus::On(v.Tile(ORRIN).P1_CHOOOSED)) << "the player's marker stays";
    std::string name = v.view->fighterDataList[size_t(rival)].name;
    // The label shows the name in capitals while the table keeps its own spelling. The lambda
    // takes unsigned char because std::toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    EXPECT_EQ(v.view->npc_name->text(), name);

    // Picks an owned fighter that is neither the player nor the drawn rival: KAEL if the rival is
    // MIRA, otherwise MIRA. Tapping the rival itself would leave no change to observe.
    const int other = rival == MIRA ? KAEL : MIRA;
    v.Tap(other);
    EXPECT_EQ(v.view->currentP2Warrior, other);
    EXPECT_FALSE(Versus::On(v.Tile(rival).P2_CHOOOSED));
    EXPECT_TRUE(Versus::On(v.Tile(other).P2_CHOOOSED));

    // A locked tile offers the fighter for sale instead of being chosen.
    v.Tap(VAROS);
    ASSERT_NE(v.Top(), nullptr);
    EXPECT_EQ(v.Top()->dialogID, DialogIndex::UnlockWarriorDialog);
    auto params = std::dynamic_pointer_cast<UnlockDialogParams>(DialogManager::I()->lastShownParams);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->title, "Unlock");
    EXPECT_EQ(params->price, 8000);
    EXPECT_EQ(params->char_id, 20000000);
    // The tap on the locked tile opened the offer only, so the opponent chosen before it must
    // still stand.
    EXPECT_EQ(v.view->currentP2Warrior, other);
    DialogManager::Hide();

    v.view->OnResetChoose();
    EXPECT_EQ(v.view->currentStep, Step::CHOOSE_P1);
    EXPECT_FALSE(Versus::On(v.view->btn_Undo));
    EXPECT_EQ(v.view->next_text->text(), "NEXT");
    // A chooseId of 0 means unchosen, while 1 and 2 mark the player and the opponent. Undo clears
    // the opponent only.
    EXPECT_EQ(v.Tile(other).chooseId, 0);
    EXPECT_FALSE(Versus::On(v.Tile(other).P2_CHOOOSED));
    EXPECT_EQ(v.view->npc_avt->sprite, "sprites/avatars/random.svg");
    EXPECT_EQ(v.view->currentP1Warrior, ORRIN);
}

TEST(VersusViewTest, TheOpponentIsAnotherOwnedFighterOrElseAnyOtherOneMirrorOnlyAlone) {
    struct Case {
        int player;
        std::vector<int> unlocked;
        int count;
        std::set<int> allowed;
    };
    const Case cases[] = {{0, {0, 3}, 5, {3}},
                          {12, {0, 3, 5}, 18, {0, 3, 5}}, // a trial player owns none of it
                          {0, {0}, 4, {1, 2, 3}},         // only his own: the other fighters of the list
                          {0, {0}, 1, {0}}};              // a list of one: the mirror match
    // A fixed seed makes the draws repeatable from run to run.
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        // Sixty draws from at most three candidates make it very unlikely that one never appears.
        // Comparing whole sets then catches both a forbidden opponent and one that is never drawn.
        for (int i = 0; i < 60; ++i)
            seen.insert(VersusView::DrawOpponent(c.player, c.unlocked, c.count));
        EXPECT_EQ(seen, c.allowed) << "player " << c.player << " of " << c.count;
    }
}

TEST(VersusViewTest, ScrollTargetsStayDefinedForShortListsAndASingleStage) {
    struct Case {
        int s, n;
        float y;
    };
    // The row is s / 4 and the last row (n - 1) / 4, giving y = 1 - row / last row. For 8 of 18
    // that is 1 - 2/4 = 0.5. Lists of one to four tiles have only row 0, where the division would
    // be 0/0, so the target must be 1, the top.
    for (const Case& c : {Case{0, 18, 1.0f}, Case{8, 18, 0.5f}, Case{17, 18, 0.0f}, Case{3, 4, 1.0f},
                          Case{0, 1, 1.0f}, Case{4, 5, 0.0f}})
        EXPECT_FLOAT_EQ(VersusView::FighterScrollTarget(c.s, c.n), c.y) << c.s << " of " << c.n;
    struct Stage {
        int i, m;
        float x;
    };
    // Stages lie in one line, so the target is i / (m - 1): stage 2 of 5 gives 2/4 = 0.5. A single
    // stage would divide by zero and has to give 0.
    for (const Stage& c : {Stage{0, 6, 0.0f}, Stage{5, 6, 1.0f}, Stage{2, 5, 0.5f}, Stage{0, 1, 0.0f}})
        EXPECT_FLOAT_EQ(VersusView::StageScrollTarget(c.i, c.m), c.x) << c.i << " of " << c.m;
}

TEST(VersusViewTest, AFreshVisitDrawsAndStoresAStageAndAReturningBattleKeepsItsOwn) {
    Versus v;
    GameManager* gm = GameManager::I();
    // Zero stands for no stage yet, since valid ids start at 1. Opening the view must then draw
    // one and store it back.
    gm->map_id = 0;
    v.Open();
    ASSERT_GE(gm->map_id, 1);
    ASSERT_LE(gm->map_id, STAGES);
    EXPECT_EQ(v.view->currentMap, gm->map_id - 1);
    EXPECT_TRUE(Versus::On(v.view->mapList[size_t(v.view->currentMap)]->CHOOOSED));

    gm->map_id = 4; // back from a battle on the fourth stage
    v.Open();
    EXPECT_EQ(v.view->currentMap, 3);
    for (int i = 0; i < STAGES; ++i)
        EXPECT_EQ(Versus::On(v.view->mapList[size_t(i)]->CHOOOSED), i == 3) << "stage " << i;
    v.view->mapList[1]->BTN_CHOOSE->Click();
    EXPECT_EQ(v.view->currentMap, 1);
    EXPECT_FALSE(Versus::On(v.view->mapList[3]->CHOOOSED));
    EXPECT_EQ(v.view->stage_name->text(), "NEON SPIRE ROOFTOP");

    // Id 9 is beyond the six stages. The view logs this and draws a valid stage instead of using 8
    // as an index.
    gm->map_id = STAGES + 3; // a stage the table no longer has
    v.Open();
    EXPECT_TRUE(v.g.log.Contains("is not in the stage table"));
    EXPECT_GE(gm->map_id, 1);
    EXPECT_LE(gm->map_id, STAGES);
}

TEST(VersusViewTest, KeyboardFocusScrollsTheFighterListToTheTileItReaches) {
    Versus v(KAEL);
    v.Open();
    v.Seconds(VersusView::SCROLL_SECONDS);
    auto* nav = MenuNavigation::I();
    // Gives null both when nothing has focus and when the focused button is not part of a fighter
    // tile, so it can serve as the loop condition below.
    auto focusedTile = [nav] {
        engine::Button* b = nav->focused();
        return b ? b->gameObject().GetComponent<CharacterItem>() : nullptr;
    };
    // The viewport stays put while its content scrolls, so one reading is enough. The tile's
    // rectangle is read again on each call because scrolling moves it.
    const engine::Rect view = v.view->ScrollListRoot->rect()->canvasRect();
    auto inView = [&view](CharacterItem* tile) {
        const engine::Rect r = tile->BTN_CHOOSE->rect()->canvasRect();
        return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
    };
    // From NEXT the arrows go left over the stages onto the list's lowest row in view.
    for (int i = 0; i < 10 && !focusedTile(); ++i)
        v.g.Key(SDL_SCANCODE_LEFT);
    ASSERT_NE(focusedTile(), nullptr) << "the arrows reach the fighter list";
    EXPECT_TRUE(inView(focusedTile()));
    // Four full rows hold sibling indices 0 to 15, which leaves 16 and 17 for the fifth row.
    ASSERT_LT(focusedTile()->transform().GetSiblingIndex(), 16) << "the fifth row starts below the view";
    // The tile reached was already visible, so moving the focus onto it must not scroll the list.
    EXPECT_FLOAT_EQ(v.view->ScrollListRoot->normalizedPosition().y, 1.0f);

    v.g.Key(SDL_SCANCODE_DOWN);
    ASSERT_NE(focusedTile(), nullptr);
    EXPECT_GE(focusedTile()->transform().GetSiblingIndex(), 16) << "down reaches the fifth row";
    EXPECT_TRUE(inView(focusedTile())) << "and the list scrolled to show it";
    EXPECT_LT(v.view->ScrollListRoot->normalizedPosition().y, 0.1f) << "the least scroll that shows it";
    // Four steps up lead from the fifth row to the first, whose sibling indices are 0 to 3.
    // Visibility is checked after each step, not just at the end.
    for (int i = 0; i < 4; ++i) {
        v.g.Key(SDL_SCANCODE_UP);
        ASSERT_NE(focusedTile(), nullptr);
        EXPECT_TRUE(inView(focusedTile())) << "up " << i + 1;
    }
    EXPECT_LT(focusedTile()->transform().GetSiblingIndex(), 4) << "back on the first row";
}
