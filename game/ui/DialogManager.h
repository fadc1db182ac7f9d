#pragma once
// Stacked dialogs above the views. The dialog group ("UI/MainDialogGroup") is created once at boot and
// serves the menus and the battle. Show opens a dialog on top (an already open one is set up again and
// stacked a second time); only the dialog with the focus may be hidden, and hiding it gives the focus to
// the one below. Dialog buttons close their own dialog first and run their follow-up afterwards.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"
#include "game/ui/BaseDialog.h"

namespace vaeloria {

class DialogManager : public SingletonMono<DialogManager> {
public:
    static constexpr const char* GROUP_PATH = "UI/MainDialogGroup";
    using Callback = std::function<void()>;

    std::vector<engine::Ref<BaseDialog>> dialogStack; // bottom first; an instance may appear twice
    engine::Ref<BaseDialog> currentDialog;
    engine::Ref<DialogGroup> _dialogGroup;
    // What the most recent Show passed (null for none): lets a caller's test see the request itself.
    std::shared_ptr<DialogParams> lastShownParams;

    static void Show(DialogIndex dialogID) { I()->_Show(dialogID, nullptr); }
    static void Show(DialogIndex dialogID, std::shared_ptr<DialogParams> params) {
        I()->_Show(dialogID, std::move(params));
    }
    static void Hide() { I()->_Hide(I()->currentDialog.Get(), nullptr); }
    static void Hide(BaseDialog* dialog) { I()->_Hide(dialog, nullptr); }
    static void Hide(Callback callback) { I()->_Hide(I()->currentDialog.Get(), std::move(callback)); }
    static void HideAndRun(BaseDialog* dialog, Callback callback) { I()->_Hide(dialog, std::move(callback)); }

    void _Show(DialogIndex dialogID, std::shared_ptr<DialogParams> params);
    void _Hide(BaseDialog* dialog, Callback callback);
    // The open dialog with the focus, or null when none is open.
    BaseDialog* TopDialog() const;

    engine::Routine DoInitalize();

private:
    engine::Routine ExecuteWalkIn();
    engine::Routine ExecuteWalkOut();
};

void RegisterDialogComponents();

} // namespace vaeloria
