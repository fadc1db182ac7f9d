// The three scene changes through the hand-over scene, frame by frame, in the real booted game: the cover
// fades in over 0.3 s, the hand-over scene swaps the view group and cleans up, the next scene loads, and the
// cover comes off only once the next scene shows its first view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/InGameManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using vaeloria::testing::MenuGame;

namespace {
constexpr int FADE_FRAMES = 18; // 0.3 s at 60 steps a second

// One sample of scene, covers and views after a step. Its index in the recording serves as the
// time, so the tests prove an order of events by comparing indices.
struct Frame {
    int scene;
    bool battleCover, menuCover;
    float battleAlpha, menuAlpha;
    ViewGroupIndex group;
    ViewIndex shown;
};

Frame Sample(engine::Engine& e) {
    GlobalGUI* gui = GlobalGUI::I();
    LoadBattle* lb = gui->loadBattle.Get();
    LoadMainMenu* lm = gui->loadMainMenu.Get();
    return {e.Scenes().GetActiveScene().buildIndex,
            lb->gameObject().activeSelf(),
            lm->gameObject().activeSelf(),
            lb->canv->alpha,
            lm->canv->alpha,
            ViewManager::I()->loadedGroup,
            MenuGame::Shown()};
}

// Steps before sampling, so index 0 is the state after the first step and not the state at the
// call.
std::vector<Frame> Record(MenuGame& g, int frames) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        g.Step();
        out.push_back(Sample(g.engine));
    }
    return out;
}

// Returns -1 if no frame matches. The tests first require one index to be at least 0 and then
// chain strict comparisons from it, so an event that never happened fails the chain.
template <class P> int FirstFrame(const std::vector<Frame>& f, P pred) {
    for (size_t i = 0; i < f.size(); ++i)
        if (pred(f[i])) return int(i);
    return -1;
}

// The replay test compares against these same ids, map and mode afterwards, so change both
// together.
void ChooseVersus() {
    GameManager* gm = GameManager::I();
    gm->gameMode = GameMode::VERSUS;
    gm->player_id = 11000000;
    gm->npc_id = 12000000;
    gm->map_id = 2;
    gm->isUsedBoostItem = true;
}

// Frames from the fight button to the battle scene.
std::vector<Frame> EnterBattle(MenuGame& g) {
    ChooseVersus();
    EXPECT_TRUE(GameManager::I()->OnPlay());
    return Record(g, 120);
}
} // namespace

TEST(SceneFlowTest, MenuToBattle) {
    MenuGame g;
    auto f = EnterBattle(g);
    int handOver = FirstFrame(f, [](const Frame& x) { return x.scene == SceneIndex::EmptyScene; });
    ASSERT_GE(handOver, 0);
    EXPECT_NEAR(handOver, FADE_FRAMES, 1) << "0.3 s of cover fade, then the hand-over scene at once";
    // Every frame before the hand-over must still be in the menu scene with the cover active.
    // Alpha must rise strictly from frame to frame, so a fade that stalls for one frame fails;
    // frame 0 has no predecessor to compare with.
    for (int i = 0; i < handOver; ++i) {
        EXPECT_TRUE(f[i].battleCover);
        if (i > 0) {
            EXPECT_GT(f[i].battleAlpha, f[i - 1].battleAlpha) << "frame " << i;
        }
        EXPECT_EQ(f[i].scene, SceneIndex::MainScene);
    }
    EXPECT_FLOAT_EQ(f[handOver].battleAlpha, 1.0f);
    int groupSwapped =
        FirstFrame(f, [](const Frame& x) { return x.group == ViewGroupIndex::InGameViewGroup; });
    // Both conditions must hold in the same frame, so an EmptyView seen under another group does
    // not count.
    int emptyShown = FirstFrame(f, [](const Frame& x) {
        return x.group == ViewGroupIndex::InGameViewGroup && x.shown == ViewIndex::EmptyView;
    });
    int battle = FirstFrame(f, [](const Frame& x) { return x.scene == SceneIndex::Battle; });
    ASSERT_GE(battle, 0);
    EXPECT_GT(groupSwapped, handOver) << "the group changes inside the hand-over scene";
    EXPECT_GT(emptyShown, groupSwapped) << "then EmptyView";
    // The + 1 demands at least one full frame between the first EmptyView and the battle scene:
    // with EmptyView at frame 22, the battle may appear at 24 at the earliest.
    EXPECT_GT(battle, emptyShown + 1) << "clean-up, then the battle scene loads";
    for (int i = handOver; i < battle; ++i) {
        EXPECT_EQ(f[i].scene, SceneIndex::EmptyScene);
        EXPECT_FLOAT_EQ(f[i].battleAlpha, 1.0f) << "the screen stays covered, frame " << i;
    }
    // The battle's intro takes the cover away.
    EXPECT_TRUE(g.StepUntil([] { return !GlobalGUI::I()->loadBattle->gameObject().activeSelf(); }, 600));
}

TEST(SceneFlowTest, BattleToMenuKeepsTheCoverUntilTheChosenViewIsIn) {
    MenuGame g;
    EnterBattle(g);
    // The battle cover has to be gone before leaving, so the recording starts from a settled
    // battle. 600 steps allow it ten seconds.
    ASSERT_TRUE(g.StepUntil([] { return !GlobalGUI::I()->loadBattle->gameObject().activeSelf(); }, 600));
    GameManager::I()->ClearToMenu(ViewIndex::VersusView);
    InGameManager::I()->ChangeScene();
    auto f = Record(g, 240);
    int handOver = FirstFrame(f, [](const Frame& x) { return x.scene == SceneIndex::EmptyScene; });
    int groupSwapped = FirstFrame(f, [](const Frame& x) { return x.group == ViewGroupIndex::MainViewGroup; });
    int menu = FirstFrame(f, [](const Frame& x) { return x.scene == SceneIndex::MainScene; });
    int viewIn = FirstFrame(f, [](const Frame& x) { return x.shown == ViewIndex::VersusView; });
    // The menu cover must already be active in the first recorded frame. If it were not, this
    // index would be 0 and the check against viewIn below would fail.
    int uncovered = FirstFrame(f, [](const Frame& x) { return !x.menuCover; });
    ASSERT_GE(handOver, FADE_FRAMES - 1) << "the menu cover fades in first";
    ASSERT_GT(groupSwapped, handOver);
    ASSERT_GT(menu, groupSwapped);
    // The view may show in the very frame the menu scene becomes active, hence at least and not
    // greater than.
    ASSERT_GE(viewIn, menu);
    ASSERT_GT(uncovered, viewIn);
    // Starts at 18, where the fade-in has had its full 0.3 s, and stops before viewIn, since the
    // fade-out may begin once the view shows.
    for (int i = FADE_FRAMES; i < viewIn; ++i)
        EXPECT_FLOAT_EQ(f[i].menuAlpha, 1.0f) << "fully covered until the view is in, frame " << i;
    EXPECT_NEAR(uncovered - viewIn, FADE_FRAMES, 2) << "then a 0.3 s fade-out";
    EXPECT_EQ(GameManager::I()->loadDirection, GameLoadDirection::INGAME_TO_MENU);
    EXPECT_TRUE(ViewManager::stackView.empty() || ViewManager::stackView.size() == 1);
}

TEST(SceneFlowTest, ReplayReloadsTheSameBattleWithoutChangingGroups) {
    MenuGame g;
    EnterBattle(g);
    ASSERT_TRUE(g.StepUntil([] { return !GlobalGUI::I()->loadBattle->gameObject().activeSelf(); }, 600));
    engine::Ref<ViewGroup> ingame = ViewManager::I()->viewGroup; // reads null if the group were destroyed
    // Set again right before the reset, so that finding it false at the end shows the replay
    // cleared it.
    GameManager::I()->isUsedBoostItem = true;
    GameManager::I()->ResetNewMatch();
    InGameManager::I()->ReLoadScene();
    auto f = Record(g, 120);
    int handOver = FirstFrame(f, [](const Frame& x) { return x.scene == SceneIndex::EmptyScene; });
    EXPECT_NEAR(handOver, FADE_FRAMES, 1);
    int battle = -1;
    // The recording begins while the old battle is still active, so FirstFrame would answer with
    // that one. Searching from the hand-over finds the reloaded scene instead. The max keeps a
    // missing hand-over (-1) from becoming a vector index, because the check above does not stop
    // the test.
    for (int i = std::max(handOver, 0); i < int(f.size()) && battle < 0; ++i)
        if (f[i].scene == SceneIndex::Battle) battle = i;
    ASSERT_GT(battle, handOver + 1);
    EXPECT_TRUE(ingame) << "the in-game group stays loaded";
    // Comparing the pointers rules out a group that was destroyed and loaded anew, which a check
    // of the group index alone would miss.
    EXPECT_EQ(ViewManager::I()->viewGroup.Get(), ingame.Get());
    bool emptyUnderBattle = false;
    // One frame with EmptyView is enough, as the battle may put another view on top later in the
    // recording.
    for (int k = battle; k < int(f.size()); ++k)
        emptyUnderBattle = emptyUnderBattle || f[k].shown == ViewIndex::EmptyView;
    EXPECT_TRUE(emptyUnderBattle) << "EmptyView under the replayed battle";
    GameManager* gm = GameManager::I();
    EXPECT_EQ(gm->player_id, 11000000);
    EXPECT_EQ(gm->npc_id, 12000000);
    EXPECT_EQ(gm->map_id, 2);
    EXPECT_EQ(gm->gameMode, GameMode::VERSUS);
    EXPECT_FALSE(gm->isUsedBoostItem);
}
