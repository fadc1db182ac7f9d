#pragma once
// A full-screen page of the game, one instance per view, living in a view group (ViewGroup.h). The view
// manager calls, for a switch from A to B: A.PreWalkOut, A.WalkOut, A.WalkedOut, A hidden, B shown,
// B.Setup, B.PreWalkIn, B.WalkIn, B.WalkedIn. Screens fill their widgets in Setup, set the shared backdrop
// in PreWalkIn and start their animations in WalkedIn. Showing and hiding toggles the view's canvas.
#include "engine/assets/FieldSet.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/Canvas.h"
#include "game/ui/CachedComponent.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ViewIndex.h"

namespace vaeloria {

// Arguments of a view's Setup. Nothing passes any yet; kept as the way to hand a view its arguments.
struct ViewParams {
    virtual ~ViewParams() = default;
};

class View : public CachedComponent {
public:
    // The fields every view template sets; each derived type's DeclareFields calls it.
    template <class T> static void DeclareViewFields(engine::FieldBuilder<T>& fields) {
        fields.Field("viewID", &View::viewID)
            .Field("texturesUnloadWhenDestroy", &View::texturesUnloadWhenDestroy);
    }
    ViewIndex viewID = ViewIndex::NONE;                 // set in the template; rewritten on walk-in
    std::vector<std::string> texturesUnloadWhenDestroy; // sprite paths released on walk-out
    engine::Ref<engine::Canvas> _canv;

    virtual void Setup(std::shared_ptr<ViewParams> viewParams) {}
    virtual void Refresh() {}
    virtual bool PreWalkIn() { return true; }
    virtual bool PreWalkOut() { return true; }
    virtual void WalkedIn() {}
    virtual void WalkedOut() {}
    virtual float WalkIn() { return 0.0f; }  // seconds the walk-in lasts
    virtual float WalkOut() { return 0.0f; } // seconds the walk-out lasts
    virtual void SetActiveView(bool isActive) {
        if (engine::Canvas* c = _canv.Get()) c->SetEnabled(isActive);
    }

    // Stores the view's own canvas (the group does this itself when it creates the view).
    void Init() { _canv = gameObject().GetComponent<engine::Canvas>(); }
    void SwitchingView() {}
    // True while the view's canvas draws.
    bool IsShown() const { return _canv && _canv->enabled(); }

    // The screen's button handlers by name; UI templates refer to them (UIHandler.h).
    const HandlerMap& handlers() const { return _handlers; }

protected:
    void Handle(const std::string& name, std::function<void()> fn) {
        _handlers[name] = [fn = std::move(fn)](int) { fn(); };
    }
    void HandleArg(const std::string& name, std::function<void(int)> fn) { _handlers[name] = std::move(fn); }

private:
    HandlerMap _handlers;
};

// The blank view shown during scene changes and under the battle.
class EmptyView : public View {};
class BattleView : public View {};

// The root of a view group template: one entry per view template; all views are created at once, hidden.
class ViewGroup : public CachedComponent {
public:
    std::vector<std::string> viewObjectList; // template paths, e.g. "UI/Views/MenuView"
    std::vector<engine::Ref<View>> viewList; // same order as viewObjectList

    void InitViews();
    // The first view with this id, shown; null when the group has none.
    View* SpawmView(ViewIndex id);
    // Hides every view with this id.
    void DespawnView(ViewIndex id);
    View* GetView(ViewIndex id) const;
};

void RegisterViewComponents();

} // namespace vaeloria
