#pragma once
// Full-screen views with a back stack, inside the loaded view group.
// The views themselves arrive with the screens; until a view is registered for an index, a switch to it logs
// "[ViewManager] Not found <name>" and leaves no view current. EmptyView exists in both groups.
#include <functional>
#include <set>
#include <vector>

#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"
#include "game/ui/ViewIndex.h"

namespace vaeloria {

struct ViewParams {
    virtual ~ViewParams() = default;
};

class ViewManager : public SingletonMono<ViewManager> {
public:
    using SwitchAction = std::function<void()>;

    ViewIndex currentViewIndex = ViewIndex::EmptyView;
    ViewIndex shownViewIndex = ViewIndex::NONE; // the view on screen; NONE when none is current
    SwitchAction switchAction;
    static inline std::vector<ViewIndex> stackView;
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

    void _SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, SwitchAction action);

    // The views a group holds (registered by the screens when they exist).
    void RegisterView(ViewGroupIndex group, ViewIndex view) { _views[int(group)].insert(view); }
    bool HasView(ViewIndex view) const;

    engine::Routine DoInitalize();
    engine::Routine DoSwitchViewGroup(ViewGroupIndex index);

private:
    engine::Routine ExecuteWalkIn();
    std::shared_ptr<ViewParams> _paramSwitchView;
    std::set<ViewIndex> _views[2];
};

} // namespace vaeloria
