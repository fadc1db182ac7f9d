/*
 * Moves the game from one full-screen view to the next with two named coroutines. _SwitchView
 * records the target, parameters and callback in members and updates the back stack;
 * ExecuteWalkOut then removes the current view, LoadNextView spawns and sets up the target, and
 * ExecuteWalkIn makes it current. Because the request lives in members, a newer switch stops both
 * coroutines and overwrites it. A view group must be loaded before a switch can find its target,
 * which is why DoInitalize loads one before its first switch.
 */
#include "game/ui/ViewManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/ui/MenuNavigation.h"

namespace vaeloria {

using engine::WaitFrames;
using engine::WaitSeconds;

// Passes the top of the stack as an ordinary target; _SwitchView recognises it there and pops it,
// so nothing is popped here.
bool ViewManager::SwitchPrevious(std::shared_ptr<ViewParams> params, SwitchAction action) {
    if (stackView.empty()) return false;
    I()->_SwitchView(stackView.back(), std::move(params), std::move(action));
    return true;
}

void ViewManager::BackEmptyWithView(ViewIndex viewID, std::shared_ptr<ViewParams> params,
                                    SwitchAction action) {
    // With the stack emptied, _SwitchView finds no match and pushes the current view, if there is
    // one. The stack then holds just the view being left.
    stackView.clear();
    I()->_SwitchView(viewID, std::move(params), std::move(action));
}

void ViewManager::_SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, SwitchAction action) {
    StopCoroutine("ExecuteWalkIn");
    StopCoroutine("ExecuteWalkOut");
    paramSwitchView = std::move(params);
    currentViewIndex = viewID;
    switchAction = std::move(action);
    // Example: going from MenuView to ShopView pushes MenuView. Asking for MenuView next finds it
    // on top and pops it, and ShopView is not pushed, so going back and forth does not grow the
    // stack.
    if (!stackView.empty() && stackView.back() == viewID) {
        stackView.pop_back(); // a move back
    } else if (View* current = currentView.Get()) {
        stackView.push_back(current->viewID);
    }
    _walkedIn = false;
    if (!currentView)
        LoadNextView();
    else
        StartCoroutine(ExecuteWalkOut(), "ExecuteWalkOut");
}

void ViewManager::_RefreshView() {
    if (View* v = currentView.Get()) v->Refresh();
}

View* ViewManager::GetView(ViewIndex id) const {
    ViewGroup* group = viewGroup.Get();
    return group ? group->GetView(id) : nullptr;
}

View* ViewManager::shownView() const {
    return _walkedIn ? currentView.Get() : nullptr;
}

engine::Routine ViewManager::ExecuteWalkOut() {
    View* view = currentView.Get();
    if (view) {
        view->PreWalkOut();
        co_await WaitSeconds(view->WalkOut());
    }
    // The view is looked up again after each wait, because it may be gone by the time the
    // coroutine resumes.
    if ((view = currentView.Get())) view->WalkedOut();
    co_await WaitFrames(1);
    co_await WaitFrames(1);
    if ((view = currentView.Get())) {
        // Our renderer rasterises sprites on demand and keeps no per-view textures to give back, so the
        // listed textures need no release here.
        if (ViewGroup* group = viewGroup.Get()) group->DespawnView(view->viewID);
    }
    currentView.Reset();
    co_await WaitFrames(1);
    LoadNextView();
    co_await WaitFrames(1);
}

void ViewManager::LoadNextView() {
    ViewGroup* group = viewGroup.Get();
    // A view still in nextView was spawned by an earlier switch whose walk-in never took it over;
    // it is despawned so that it does not stay behind.
    if (View* pending = nextView.Get(); pending && group) group->DespawnView(pending->viewID);
    View* next = group ? group->SpawmView(currentViewIndex) : nullptr;
    nextView = next;
    if (!next) {
        engine::Log::Error("[ViewManager] Not found " + ViewIndexName(currentViewIndex));
        return;
    }
    // The view is parked far from the origin while Setup fills it, and ExecuteWalkIn brings it to
    // originPos after PreWalkIn.
    MoveViewToStandByViewsArea(next);
    next->Setup(paramSwitchView);
    StartCoroutine(ExecuteWalkIn(), "ExecuteWalkIn");
}

engine::Routine ViewManager::ExecuteWalkIn() {
    currentView = nextView;
    nextView.Reset();
    View* view = currentView.Get();
    if (!view) co_return;
    view->viewID = currentViewIndex;
    view->PreWalkIn();
    MoveViewToCamera(view);
    co_await WaitSeconds(view->WalkIn());
    if (!(view = currentView.Get())) co_return;
    view->WalkedIn();
    // Set before the callback runs, so shownView() already returns the new view inside it.
    _walkedIn = true;
    if (switchAction) {
        auto action = switchAction; // the callback may start another switch
        action();
    }
}

void ViewManager::MoveViewToStandByViewsArea(View* view) {
    view->transform_().localScale = {1, 1, 1};
    view->transform_().localPosition = standByPos;
}

void ViewManager::MoveViewToCamera(View* view) {
    view->transform_().localScale = {1, 1, 1};
    view->transform_().localPosition = originPos;
}

void ViewManager::LoadGroup(ViewGroupIndex index) {
    const char* path = index == ViewGroupIndex::InGameViewGroup ? INGAME_GROUP_PATH : MAIN_GROUP_PATH;
    engine::GameObject* go = engine::Templates::Instantiate(path, &gameObject().transform());
    ViewGroup* group = go ? go->GetComponent<ViewGroup>() : nullptr;
    // Recorded even when loading fails. In that case viewGroup is null, GetView finds nothing and
    // later switches end in the "Not found" error.
    loadedGroup = index;
    viewGroup = group;
    if (!group) {
        engine::Log::Error(std::string("[ViewManager] ") + path + " is not a view group");
        return;
    }
    go->transform().localPosition = {0, 0, 0};
    go->transform().localScale = {1, 1, 1};
    group->InitViews();
}

void ViewManager::SwitchViewGroup(ViewGroupIndex index) {
    StartCoroutine(DoSwitchViewGroup(index), "DoSwitchViewGroup");
}

engine::Routine ViewManager::DoInitalize() {
    // The stack is static and outlives a ViewManager instance, so entries from an earlier one are
    // dropped here.
    stackView.clear();
    // Keyboard and pad navigation travels with the views, across every scene.
    if (!gameObject().GetComponent<MenuNavigation>()) gameObject().AddComponent<MenuNavigation>();
    co_await WaitFrames(1);
    LoadGroup(ViewGroupIndex::MainViewGroup);
    co_await WaitFrames(1);
    SwitchView(ViewIndex::EmptyView);
    co_await WaitFrames(1);
}

engine::Routine ViewManager::DoSwitchViewGroup(ViewGroupIndex index) {
    if (ViewGroup* group = viewGroup.Get()) {
        // Both walks work on views of the group about to be destroyed, so they are stopped first.
        StopCoroutine("ExecuteWalkIn");
        StopCoroutine("ExecuteWalkOut");
        engine::Object::Destroy(&group->gameObject());
        viewGroup.Reset();
    }
    co_await WaitFrames(1);
    LoadGroup(index);
    co_await WaitFrames(1);
    // The old group's views are forgotten, and no view is current at the end. The next switch
    // therefore pushes nothing and goes straight to LoadNextView.
    stackView.clear();
    currentView.Reset();
    nextView.Reset();
    _walkedIn = false;
    currentViewIndex = ViewIndex::EmptyView;
    paramSwitchView = nullptr;
    co_await WaitFrames(1);
}

} // namespace vaeloria
