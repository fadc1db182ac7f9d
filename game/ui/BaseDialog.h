#pragma once
// A pop-up panel above the views, one instance per dialog, living in the dialog group. Dialogs are reused:
// each Setup must set everything the dialog shows. Showing and hiding toggles the dialog's canvas; a dialog
// shown later draws above the ones shown before it.
#include "engine/assets/FieldSet.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/Canvas.h"
#include "game/ui/CachedComponent.h"
#include "game/ui/DialogIndex.h"
#include "game/ui/UIHandler.h"

namespace vaeloria {

class BaseDialog : public CachedComponent {
public:
    // The fields every dialog template sets; each derived type's DeclareFields calls it.
    template <class T> static void DeclareDialogFields(engine::FieldBuilder<T>& fields) {
        fields.Field("dialogID", &BaseDialog::dialogID)
            .Field("texturesUnloadWhenDestroy", &BaseDialog::texturesUnloadWhenDestroy);
    }
    DialogIndex dialogID = DialogIndex::NONE;
    std::vector<std::string> texturesUnloadWhenDestroy;
    engine::Ref<engine::Canvas> _canv;

    virtual void Setup(std::shared_ptr<DialogParams> dialogParams) {}
    virtual void WalkIn() {}
    virtual void WalkOut() {}
    virtual void SetActiveDialog(bool isActive) {
        if (engine::Canvas* c = _canv.Get()) c->SetEnabled(isActive);
    }
    void Init() { _canv = gameObject().GetComponent<engine::Canvas>(); }
    bool IsShown() const { return _canv && _canv->enabled(); }
    // What the back key does while this dialog has the focus (a close, or "no").
    virtual void OnBackKey() {}

    const HandlerMap& handlers() const { return _handlers; }

protected:
    void Handle(const std::string& name, std::function<void()> fn) {
        _handlers[name] = [fn = std::move(fn)](int) { fn(); };
    }

private:
    HandlerMap _handlers;
};

class DialogGroup : public CachedComponent {
public:
    std::vector<std::string> dialogObjectList; // template paths
    std::vector<engine::Ref<BaseDialog>> dialogList;

    void InitDialogs();
    BaseDialog* SpawmDialog(DialogIndex id);
    void DespawnDialog(DialogIndex id);
};

} // namespace vaeloria
