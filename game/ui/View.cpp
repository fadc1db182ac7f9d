/*
 * Creates the views of a group from their templates and shows, hides or finds them by id.
 * InitViews must run first, since the other group methods only search the list it fills. Views are
 * not created or destroyed on a switch; only their active state changes.
 */
#include "game/ui/View.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

namespace vaeloria {

void ViewGroup::InitViews() {
    viewList.assign(viewObjectList.size(), {});
    for (size_t i = 0; i < viewObjectList.size(); ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(viewObjectList[i], &transform_());
        View* view = go ? go->GetComponent<View>() : nullptr;
        if (!view) {
            engine::Log::Error("[ViewGroup] " + viewObjectList[i] + " is not a view template");
            // The slot stays null, keeping viewList in step with viewObjectList; that is why the
            // searches below test each entry.
            continue;
        }
        go->transform().localPosition = {0, 0, 0};
        go->transform().localScale = {1, 1, 1};
        // Must come before SetActiveView, which does nothing without the canvas, so the view would
        // not be hidden.
        view->_canv = go->GetComponent<engine::Canvas>();
        // Binding happens once, here: a handler the view adds later stays unconnected.
        BindHandlers(*go, view->handlers(), ViewIndexName(view->viewID));
        view->SetActiveView(false);
        viewList[i] = view;
    }
}

// Does not hide the view shown before; the caller does that with DespawnView.
View* ViewGroup::SpawmView(ViewIndex id) {
    for (auto& ref : viewList)
        if (View* v = ref.Get(); v && v->viewID == id) {
            v->SetActiveView(true);
            return v;
        }
    return nullptr;
}

void ViewGroup::DespawnView(ViewIndex id) {
    // Goes on after a match, unlike SpawmView, so duplicates of an id are hidden too.
    for (auto& ref : viewList)
        if (View* v = ref.Get(); v && v->viewID == id) v->SetActiveView(false);
}

View* ViewGroup::GetView(ViewIndex id) const {
    for (auto& ref : viewList)
        if (View* v = ref.Get(); v && v->viewID == id) return v;
    return nullptr;
}

void RegisterViewComponents() {
    // These strings are what templates hold, so renaming one means changing the templates that use
    // it.
    engine::EnumNames<ViewIndex>::Set({
        {"NONE", ViewIndex::NONE},
        {"EmptyView", ViewIndex::EmptyView},
        {"MenuView", ViewIndex::MenuView},
        {"ArcadeView", ViewIndex::ArcadeView},
        {"VersusView", ViewIndex::VersusView},
        {"PrepareFightView", ViewIndex::PrepareFightView},
        {"UnlockFighterView", ViewIndex::UnlockFighterView},
        {"SettingView", ViewIndex::SettingView},
        {"PauseView", ViewIndex::PauseView},
        {"HelpView", ViewIndex::HelpView},
        {"SelectModeView", ViewIndex::SelectModeView},
        {"ShopView", ViewIndex::ShopView},
        {"RewardView", ViewIndex::RewardView},
        {"ControlView", ViewIndex::ControlView},
        {"ChallengesView", ViewIndex::ChallengesView},
        {"BossView", ViewIndex::BossView},
        {"TournamentView", ViewIndex::TournamentView},
        {"LukyWheel", ViewIndex::LukyWheel},
    });
    engine::ComponentRegistry::Register<ViewGroup>("ViewGroup")
        .Field("viewObjectList", &ViewGroup::viewObjectList);
    // viewID belongs to View, so &EmptyView::viewID would still have the type of a View member;
    // the cast turns it into a member pointer of the registered type.
    engine::ComponentRegistry::Register<EmptyView>("EmptyView")
        .Field("viewID", static_cast<ViewIndex EmptyView::*>(&View::viewID));
    engine::ComponentRegistry::Register<BattleView>("BattleView")
        .Field("viewID", static_cast<ViewIndex BattleView::*>(&View::viewID));
}

} // namespace vaeloria
