#pragma once
// Full-screen views with a back stack, inside the loaded view group ("UI/MainViewGroup" in the menu scene,
// "UI/IngameViewGroup" in the battle). One view is shown at a time. A switch walks the current view out
// (PreWalkOut, WalkOut seconds, WalkedOut, two frames, hidden, a frame) and the target in (shown, Setup,
// PreWalkIn, WalkIn seconds, WalkedIn, then the switch callback). No view animates its walk, so the callback
// runs one frame after the target was shown.
//
// Back stack: a switch to the index on top of the stack pops it (a move back); any other switch pushes the
// current view. SwitchPrevious returns to the view that opened the current one. A switch to an index the
// loaded group does not hold walks the current view out, then logs "[ViewManager] Not found <name>" and
// leaves no view current.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"
#include "game/ui/View.h"
#include "game/ui/ViewIndex.h"

namespace vaeloria {

class ViewManager : public SingletonMono<ViewManager> {
public:
    using SwitchAction = std::function<void()>;
    static constexpr const char* MAIN_GROUP_PATH = "UI/MainViewGroup";
    static constexpr const char* INGAME_GROUP_PATH = "UI/IngameViewGroup";

    ViewIndex currentViewIndex = ViewIndex::EmptyView;
    engine::Vector3 standByPos{-1000000, 0, 0};
    engine::Vector3 originPos{0, 0, 0};
    SwitchAction switchAction;
    engine::Ref<View> currentView;
    engine::Ref<View> nextView;
    static inline std::vector<ViewIndex> stackView;
    std::shared_ptr<ViewParams> paramSwitchView;
    engine::Ref<ViewGroup> viewGroup;
    // Which group is loaded (for screens that must know whether they are in the menu scene).
    ViewGroupIndex loadedGroup = ViewGroupIndex::MainViewGroup;

    static void SwitchView(ViewIndex viewID) { I()->_SwitchView(viewID, nullptr, nullptr); }
    static void SwitchView(ViewIndex viewID, SwitchAction action) {
        I()->_SwitchView(viewID, nullptr, std::move(action));
    }
    static void SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, SwitchAction action) {
        I()->_SwitchView(viewID, std::move(params), std::move(action));
    }
    static void SwitchView(SwitchAction action) {
        I()->_SwitchView(ViewIndex::EmptyView, nullptr, std::move(action));
    }
    // False (and nothing changes) when the back stack is empty.
    static bool SwitchPrevious(std::shared_ptr<ViewParams> params, SwitchAction action);
    static void BackEmptyWithView(ViewIndex viewID, std::shared_ptr<ViewParams> params = nullptr,
                                  SwitchAction action = nullptr);
    static void RefreshView() { I()->_RefreshView(); }

    void _SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, SwitchAction action);
    void _RefreshView();
    View* GetView(ViewIndex id) const;
    // True when the loaded group holds a view with this index.
    bool HasView(ViewIndex id) const { return GetView(id) != nullptr; }
    // The view walked in and on screen; null while switching or after a failed switch.
    View* shownView() const;
    void SwitchViewGroup(ViewGroupIndex index);
    void UnloadResources(bool forceUnload) {}
    void LoadNextView();
    void MoveViewToStandByViewsArea(View* view);
    void MoveViewToCamera(View* view);

    engine::Routine DoInitalize();
    engine::Routine DoSwitchViewGroup(ViewGroupIndex index);

private:
    engine::Routine ExecuteWalkIn();
    engine::Routine ExecuteWalkOut();
    void LoadGroup(ViewGroupIndex index);
    bool _walkedIn = false;
};

} // namespace vaeloria
