// The shipped view and dialog templates: every view the groups must hold is there with its canvas and index,
// every button names a handler of its screen, and no button leads to an index the loaded group lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/ui/MenuNavigation.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using vaeloria::testing::MenuGame;

namespace {
// The views the group loaded at the start of the game must hold. One test looks each of them up in
// that group, and another presses the buttons of all of them but EmptyView, so a view added here
// is covered by both.
const ViewIndex MENU_VIEWS[] = {
    ViewIndex::EmptyView,      ViewIndex::MenuView,         ViewIndex::ArcadeView,
    ViewIndex::VersusView,     ViewIndex::PrepareFightView, ViewIndex::UnlockFighterView,
    ViewIndex::SelectModeView, ViewIndex::ShopView,         ViewIndex::ChallengesView,
    ViewIndex::BossView,       ViewIndex::TournamentView,   ViewIndex::LukyWheel};

// The verdict rests on the wording of four messages in the captured log. Whoever rewords one of
// them where it is logged must change it here too, or the tests stop noticing that fault.
bool LogHasFault(const engine::LogCapture& log) {
    return log.Contains("[ViewManager] Not found") || log.Contains("names no handler") ||
           log.Contains("[Templates]") || log.Contains("Dialog template not found");
}

// Presses, one at a time, every button a player can reach on `id`, coming back to `id` before each.
int g_pressed = 0;
// Counts the buttons once, then clicks them by position, fetching the list anew each time because
// a click may have left the view. An ASSERT that fails in here ends only this helper, and the
// calling test goes on to its next view.
void PressEveryButton(MenuGame& g, ViewIndex id) {
    ASSERT_TRUE(g.Open(id));
    size_t count = MenuNavigation::PressableButtons().size();
    EXPECT_GT(count, 0u) << ViewIndexName(id) << " has no button";
    for (engine::Button* b : MenuNavigation::PressableButtons()) {
        engine::Rect r = b->rect()->canvasRect();
        // The shorter side decides, so a button of 300 by 90 fails although it is wide.
        EXPECT_GE(std::min(r.width, r.height), 110.0f)
            << ViewIndexName(id) << "/" << b->gameObject().name << " is too small a target for a thumb";
    }
    for (size_t i = 0; i < count; ++i) {
        ViewManager::BackEmptyWithView(id);
        ASSERT_TRUE(g.StepUntil([id] { return MenuGame::Shown() == id; }, 30));
        auto buttons = MenuNavigation::PressableButtons();
        // With another count, position i could stand for a different button or lie past the end of
        // the list.
        ASSERT_EQ(buttons.size(), count) << ViewIndexName(id) << " after pressing " << i << " buttons";
        // The name is copied before the click, since the click may take the button's screen away
        // and the failure message below still needs it.
        std::string name = buttons[i]->gameObject().name;
        buttons[i]->Click();
        ++g_pressed;
        // Twelve frames let a view switch or dialog begin, so that a fault it logs is there to be
        // read.
        g.Step(12);
        EXPECT_FALSE(LogHasFault(g.log)) << ViewIndexName(id) << "/" << name << " led to a fault";
        // Cleared so that the next button is not blamed for this one's messages.
        g.log.Clear();
        // Dialogs can be stacked, so they are taken off one by one. No frame is stepped in the
        // loop, so it ends only if Hide removes the top dialog within the call.
        while (DialogManager::I()->TopDialog())
            DialogManager::Hide();
    }
}
} // namespace

TEST(ShippedUITemplatesTest, TheMenuGroupHoldsEveryMenuViewWithItsCanvas) {
    MenuGame g;
    EXPECT_FALSE(LogHasFault(g.log));
    std::set<ViewIndex> seen;
    for (auto& ref : ViewManager::I()->viewGroup->viewList) {
        ASSERT_TRUE(ref) << "a template of the group failed to load";
        EXPECT_NE(ref->_canv.Get(), nullptr) << ViewIndexName(ref->viewID);
        seen.insert(ref->viewID);
    }
    for (ViewIndex id : MENU_VIEWS)
        EXPECT_TRUE(seen.count(id)) << ViewIndexName(id);
}

// Phones come from 4:3 to 20:9: every page keeps its whole 1920x1080 layout on screen, none crops its sides
// or its top and bottom.
TEST(ShippedUITemplatesTest, EveryMenuPageKeepsItsWholeLayoutOnScreenAtEveryShape) {
    MenuGame g;
    auto& ui = engine::Engine::Current().Service<engine::UISystem>();
    const engine::Vector2 before = ui.screenSize();
    // The first three are 4:3, 16:9 and 20:9 at the same height, and the last is 20:9 again with
    // more pixels.
    for (auto [w, h] :
         {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1600, 720}, std::pair{2400, 1080}}) {
        ui.SetScreenSize(w, h);
        for (auto& ref : ViewManager::I()->viewGroup->viewList) {
            engine::Canvas* canvas = ref ? ref->_canv.Get() : nullptr;
            ASSERT_NE(canvas, nullptr);
            engine::Vector2 size = canvas->canvasSize();
            // The half unit absorbs rounding. At 960x720, for example, a width of 1920 units means
            // half scale, and the height then comes to 1440 units, above the 1080 needed.
            EXPECT_GE(size.x + 0.5f, 1920.0f) << ViewIndexName(ref->viewID) << " at " << w << "x" << h;
            EXPECT_GE(size.y + 0.5f, 1080.0f) << ViewIndexName(ref->viewID) << " at " << w << "x" << h;
        }
    }
    ui.SetScreenSize(int(before.x), int(before.y));
}

TEST(ShippedUITemplatesTest, NoMenuButtonLeadsToAMissingView) {
    MenuGame g;
    // The counter is shared by the whole file and the in-game test adds to it too, so it starts
    // from zero here.
    g_pressed = 0;
    for (ViewIndex id : MENU_VIEWS)
        if (id != ViewIndex::EmptyView) PressEveryButton(g, id);
    EXPECT_GE(g_pressed, 50) << "every menu screen's buttons were pressed";
}

TEST(ShippedUITemplatesTest, EveryDialogOpensAndItsButtonsAreBound) {
    MenuGame g;
    for (int i = 0; i <= 5; ++i) {
        auto id = DialogIndex(i);
        SCOPED_TRACE(DialogIndexName(id));
        // The first branch is converted to the base pointer by hand, because pointers to two
        // unrelated parameter types would give the conditional no common type. Dialogs 2 to 5 are
        // shown without parameters.
        DialogManager::Show(
            id, i == 0   ? std::shared_ptr<DialogParams>(std::make_shared<MessageDialogParams>("t", "m"))
                : i == 1 ? std::make_shared<YesNoDialogParams>("t", "m")
                         : nullptr);
        BaseDialog* d = DialogManager::I()->TopDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->dialogID, id);
        auto buttons = MenuNavigation::PressableButtons();
        EXPECT_GT(buttons.size(), 0u);
        // Its close (or answer) button takes it away.
        d->OnBackKey();
        EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
    }
    // The log is not cleared on the way, so this one check covers the start of the game and all
    // six dialogs.
    EXPECT_FALSE(LogHasFault(g.log));
}

TEST(ShippedUITemplatesTest, TheInGameGroupHoldsPauseAndRewardAndNoButtonLeadsAstray) {
    MenuGame g;
    ViewManager::I()->SwitchViewGroup(ViewGroupIndex::InGameViewGroup);
    g.Step(4);
    for (ViewIndex id : {ViewIndex::EmptyView, ViewIndex::PauseView, ViewIndex::RewardView})
        EXPECT_TRUE(ViewManager::I()->HasView(id)) << ViewIndexName(id);
    PressEveryButton(g, ViewIndex::PauseView);
    PressEveryButton(g, ViewIndex::RewardView);
}
