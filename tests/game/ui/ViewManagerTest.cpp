// The view manager's switch sequence and back stack, on a group of recording views built in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIRect.h"
#include "game/ui/UIComponents.h"
#include "game/ui/ViewManager.h"

using namespace vaeloria;

namespace {
// Shared by the recording views and set only while a Views fixture is alive. Note skips writing
// when it is null.
std::vector<std::string>* g_calls = nullptr;

// Writes every call the manager makes into the shared journal as "<view>.<call>".
class RecordingView : public View {
public:
    std::string tag;
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(tag + "." + what);
    }
    void Setup(std::shared_ptr<ViewParams>) override { Note("Setup"); }
    bool PreWalkIn() override {
        Note("PreWalkIn");
        return true;
    }
    bool PreWalkOut() override {
        Note("PreWalkOut");
        return true;
    }
    void WalkedIn() override { Note("WalkedIn"); }
    void WalkedOut() override { Note("WalkedOut"); }
    float WalkIn() override {
        Note("WalkIn");
        return 0;
    }
    float WalkOut() override {
        Note("WalkOut");
        return 0;
    }
    // Runs the base version first, so the view really changes state and IsShown can be relied on,
    // and only then writes the entry.
    void SetActiveView(bool on) override {
        View::SetActiveView(on);
        Note(on ? "shown" : "hidden");
    }
};

// Members are initialised in the order they are declared, so the engine has to stay ahead of the
// pointer that calls ViewManager::I().
struct Views {
    engine::Engine engine;
    engine::LogCapture log;
    std::vector<std::string> calls;
    ViewManager* vm = ViewManager::I();

    Views() {
        engine::RegisterEngineComponents();
        RegisterUIComponents(); // the group change loads the shipped in-game group
        g_calls = &calls;
        // The stack is static and outlives a single test, so entries left by the previous one have
        // to go.
        ViewManager::stackView.clear();
        auto* go = engine::GameObject::Create("Group", &vm->gameObject().transform());
        auto* group = go->AddComponent<ViewGroup>();
        // The element type of the list is deduced from the first entry, which is why that one
        // spells out std::pair and the others can be plain braces.
        for (auto [id, tag] : {std::pair{ViewIndex::EmptyView, "E"},
                               {ViewIndex::MenuView, "A"},
                               {ViewIndex::SelectModeView, "B"},
                               {ViewIndex::ShopView, "C"}}) {
            auto* v = engine::GameObject::Create(tag, &go->transform());
            v->AddComponent<engine::UIRect>()->SetFillParent();
            auto* view = v->AddComponent<RecordingView>();
            view->_canv = v->AddComponent<engine::Canvas>();
            view->viewID = id;
            view->tag = tag;
            // The canvas and tag are assigned before this call. It writes a "hidden" entry for
            // each view, which is why the journal is cleared once the group is complete.
            view->SetActiveView(false);
            group->viewList.push_back(view);
        }
        vm->viewGroup = group;
        calls.clear();
    }
    // This body runs before the members are destroyed, and the journal is destroyed before the
    // engine. Resetting the pointer keeps views that are torn down with the engine from writing to
    // a dead vector.
    ~Views() { g_calls = nullptr; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    // Switches and runs frames until the target has walked in.
    void Go(ViewIndex id) {
        ViewManager::SwitchView(id);
        Step(8);
    }
    ViewIndex Shown() const { return vm->shownView() ? vm->shownView()->viewID : ViewIndex::NONE; }
};
} // namespace

TEST(ViewManagerTest, ASwitchWalksTheOldViewOutAndTheNewOneInInOrder) {
    Views v;
    v.Go(ViewIndex::MenuView);
    v.calls.clear();
    int ran = 0;
    // The callback writes to the same journal as the views, so the comparison also proves that it
    // comes after WalkedIn.
    ViewManager::SwitchView(ViewIndex::SelectModeView, [&] {
        ++ran;
        v.calls.push_back("callback");
    });
    v.Step(8);
    EXPECT_EQ(v.calls,
              (std::vector<std::string>{"A.PreWalkOut", "A.WalkOut", "A.WalkedOut", "A.hidden", "B.shown",
                                        "B.Setup", "B.PreWalkIn", "B.WalkIn", "B.WalkedIn", "callback"}));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(v.Shown(), ViewIndex::SelectModeView);
    EXPECT_EQ(v.vm->GetView(ViewIndex::SelectModeView)->transform_().localPosition.x, 0.0f);
}

TEST(ViewManagerTest, TheCallbackRunsOneFrameAfterTheTargetWasShown) {
    Views v;
    v.Go(ViewIndex::MenuView);
    bool ran = false;
    ViewManager::SwitchView(ViewIndex::SelectModeView, [&] { ran = true; });
    View* b = v.vm->GetView(ViewIndex::SelectModeView);
    // -1 means not seen yet, so each variable keeps the first frame only. If the callback never
    // ran, ranAt would stay -1 and could not equal shownAt + 1.
    int shownAt = -1, ranAt = -1;
    for (int frame = 0; frame < 10; ++frame) {
        v.Step();
        if (shownAt < 0 && b->IsShown()) shownAt = frame;
        if (ranAt < 0 && ran) ranAt = frame;
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_EQ(ranAt, shownAt + 1);
}

TEST(ViewManagerTest, BackStackRules) {
    Views v;
    v.Go(ViewIndex::MenuView);
    v.Go(ViewIndex::SelectModeView);
    // The very first switch had no current view to push, so the stack holds just the menu, pushed
    // by the second switch.
    EXPECT_EQ(ViewManager::stackView, (std::vector<ViewIndex>{ViewIndex::MenuView}));
    // A -> B -> A pops A instead of pushing B: the stack is as before the first switch.
    v.Go(ViewIndex::MenuView);
    EXPECT_TRUE(ViewManager::stackView.empty());
    // SwitchPrevious returns to the view that opened the current one.
    v.Go(ViewIndex::ShopView);
    EXPECT_TRUE(ViewManager::SwitchPrevious(nullptr, nullptr));
    v.Step(8);
    EXPECT_EQ(v.Shown(), ViewIndex::MenuView);
    // BackEmptyWithView leaves exactly the view that was current.
    v.Go(ViewIndex::SelectModeView);
    ViewManager::BackEmptyWithView(ViewIndex::MenuView);
    v.Step(8);
    // The mode selection was current when the call was made, so it alone remains on the stack, and
    // whatever lay below it is gone.
    EXPECT_EQ(ViewManager::stackView, (std::vector<ViewIndex>{ViewIndex::SelectModeView}));
    EXPECT_EQ(v.Shown(), ViewIndex::MenuView);
}

TEST(ViewManagerTest, SwitchPreviousOnAnEmptyStackDoesNothing) {
    Views v;
    v.Go(ViewIndex::MenuView);
    ViewManager::stackView.clear();
    v.calls.clear();
    bool ran = false;
    // The callback is dropped along with the refused switch. Frames are run afterwards to show
    // that it is not merely delayed.
    EXPECT_FALSE(ViewManager::SwitchPrevious(nullptr, [&] { ran = true; }));
    v.Step(8);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(v.calls.empty());
    EXPECT_EQ(v.Shown(), ViewIndex::MenuView);
}

TEST(ViewManagerTest, SwitchingToTheCurrentViewRunsItAgainAndPushesIt) {
    Views v;
    v.Go(ViewIndex::MenuView);
    v.calls.clear();
    v.Go(ViewIndex::MenuView);
    EXPECT_EQ(v.calls,
              (std::vector<std::string>{"A.PreWalkOut", "A.WalkOut", "A.WalkedOut", "A.hidden", "A.shown",
                                        "A.Setup", "A.PreWalkIn", "A.WalkIn", "A.WalkedIn"}));
    // The stack was empty before this switch, so there was nothing to pop and the view was pushed
    // as its own predecessor.
    EXPECT_EQ(ViewManager::stackView.back(), ViewIndex::MenuView);
}

TEST(ViewManagerTest, AMissingViewWalksTheCurrentOneOutAndLogsItsName) {
    Views v;
    v.Go(ViewIndex::MenuView);
    // SettingView is not among the four views of the group. The lookup fails only after the
    // current view has walked out, so nothing is left on screen.
    v.Go(ViewIndex::SettingView);
    EXPECT_TRUE(v.log.Contains("[ViewManager] Not found SettingView"));
    EXPECT_EQ(v.vm->currentView.Get(), nullptr) << "a blank screen";
    EXPECT_FALSE(v.vm->GetView(ViewIndex::MenuView)->IsShown());
    EXPECT_EQ(ViewManager::stackView.back(), ViewIndex::MenuView) << "the push of the switch stays";
}

TEST(ViewManagerTest, ASecondSwitchDuringTheWalkOutRestartsItAndPushesAgain) {
    Views v;
    v.Go(ViewIndex::MenuView);
    ViewManager::SwitchView(ViewIndex::SelectModeView);
    // A single frame leaves the walk-out unfinished, so the menu is still the current view when
    // the second switch arrives. That is why it is pushed twice.
    v.Step();
    ViewManager::SwitchView(ViewIndex::ShopView);
    v.Step(8);
    EXPECT_EQ(v.Shown(), ViewIndex::ShopView);
    EXPECT_EQ(ViewManager::stackView, (std::vector<ViewIndex>{ViewIndex::MenuView, ViewIndex::MenuView}));
    EXPECT_FALSE(v.vm->GetView(ViewIndex::SelectModeView)->IsShown());
}

TEST(ViewManagerTest, AGroupChangeEmptiesTheStackAndLeavesNoViewCurrent) {
    Views v;
    v.Go(ViewIndex::MenuView);
    v.Go(ViewIndex::SelectModeView);
    bool done = false;
    // The coroutine reaches its captures through the lambda object, so the lambda must outlive it.
    // Keeping it in a named local does that, whereas calling a temporary lambda would leave the
    // captures dangling after the first suspension.
    auto routine = [&]() -> engine::Routine {
        co_await v.vm->DoSwitchViewGroup(ViewGroupIndex::InGameViewGroup);
        done = true;
    };
    v.vm->StartCoroutine(routine());
    v.Step(5);
    // The checks below describe the state after the change, so the test stops here if the
    // coroutine has not finished within the five frames.
    ASSERT_TRUE(done);
    EXPECT_TRUE(ViewManager::stackView.empty());
    EXPECT_EQ(v.vm->currentView.Get(), nullptr);
    // The index goes back to EmptyView although no view object is current, so the index alone does
    // not tell whether a view is there.
    EXPECT_EQ(v.vm->currentViewIndex, ViewIndex::EmptyView);
    EXPECT_EQ(v.vm->loadedGroup, ViewGroupIndex::InGameViewGroup);
}
