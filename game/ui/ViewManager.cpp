#include "game/ui/ViewManager.h"

#include "engine/core/Log.h"

namespace vaeloria {

bool ViewManager::HasView(ViewIndex view) const {
    return view == ViewIndex::EmptyView || _views[int(loadedGroup)].count(view) != 0;
}

void ViewManager::_SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, SwitchAction action) {
    StopCoroutine("ExecuteWalkIn");
    _paramSwitchView = std::move(params);
    currentViewIndex = viewID;
    switchAction = std::move(action);
    if (!stackView.empty() && stackView.back() == viewID) {
        stackView.pop_back(); // a move back
    } else if (shownViewIndex != ViewIndex::NONE) {
        stackView.push_back(shownViewIndex);
    }
    shownViewIndex = ViewIndex::NONE;
    if (!HasView(viewID)) {
        engine::Log::Error("[ViewManager] Not found " + ViewIndexName(viewID));
        return;
    }
    StartCoroutine(ExecuteWalkIn(), "ExecuteWalkIn");
}

engine::Routine ViewManager::ExecuteWalkIn() {
    shownViewIndex = currentViewIndex;
    co_await engine::WaitFrames(1);
    if (switchAction) {
        auto action = switchAction;
        action();
    }
}

engine::Routine ViewManager::DoInitalize() {
    stackView.clear();
    SwitchView(ViewIndex::EmptyView);
    co_await engine::WaitFrames(1);
}

engine::Routine ViewManager::DoSwitchViewGroup(ViewGroupIndex index) {
    loadedGroup = index;
    co_await engine::WaitFrames(1);
    stackView.clear();
    shownViewIndex = ViewIndex::NONE;
    currentViewIndex = ViewIndex::EmptyView;
    _paramSwitchView = nullptr;
    co_await engine::WaitFrames(1);
}

} // namespace vaeloria
