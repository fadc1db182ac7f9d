/*
 * Builds the dialogs once, inactive, then shows and hides those same instances by id. _Show has
 * the group find the instance, sets it up, stacks it and starts its walk-in; _Hide starts the
 * walk-out, unstacks and deactivates the dialog, and walks in the one below. Both work on
 * dialogStack and currentDialog. DoInitalize must have built the group first: until then _Show
 * logs an error and changes nothing.
 */
#include "game/ui/DialogManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/DialogPromptPresenter.h"

namespace vaeloria {

std::string DialogIndexName(DialogIndex index) {
    switch (index) {
    case DialogIndex::NONE:
        return "NONE";
    case DialogIndex::MessageDialog:
        return "MessageDialog";
    case DialogIndex::YesNoDialog:
        return "YesNoDialog";
    case DialogIndex::UnlockWarriorDialog:
        return "UnlockWarriorDialog";
    case DialogIndex::SettingDialog:
        return "SettingDialog";
    case DialogIndex::ControlDialog:
        return "ControlDialog";
    case DialogIndex::UnlockedWarriorsDialog:
        return "UnlockedWarriorsDialog";
    case DialogIndex::DailyLoginDialog:
        return "DailyLoginDialog";
    case DialogIndex::FreeMoneyDialog:
        return "FreeMoneyDialog";
    case DialogIndex::CreditDialog:
        return "CreditDialog";
    case DialogIndex::TouchLayoutDialog:
        return "TouchLayoutDialog";
    }
    return std::to_string(int(index));
}

void DialogGroup::InitDialogs() {
    // The list gets its full size first, so a template that fails to load leaves an empty
    // reference at its own index. The lookups below skip empty references, and the other dialogs
    // still work.
    dialogList.assign(dialogObjectList.size(), {});
    for (size_t i = 0; i < dialogObjectList.size(); ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(dialogObjectList[i], &transform_());
        BaseDialog* dialog = go ? go->GetComponent<BaseDialog>() : nullptr;
        if (!dialog) {
            engine::Log::Error("[DialogGroup] " + dialogObjectList[i] + " is not a dialog template");
            continue;
        }
        go->transform().localPosition = {0, 0, 0};
        go->transform().localScale = {1, 1, 1};
        dialog->_canv = go->GetComponent<engine::Canvas>();
        BindHandlers(*go, dialog->handlers(), DialogIndexName(dialog->dialogID));
        dialog->SetActiveDialog(false);
        dialogList[i] = dialog;
    }
}

// Activates and returns the first instance with this id, or returns null when the group holds
// none. No new object is made, so showing an id twice yields the same dialog.
BaseDialog* DialogGroup::SpawmDialog(DialogIndex id) {
    for (auto& ref : dialogList)
        if (BaseDialog* d = ref.Get(); d && d->dialogID == id) {
            d->SetActiveDialog(true);
            return d;
        }
    return nullptr;
}

void DialogGroup::DespawnDialog(DialogIndex id) {
    for (auto& ref : dialogList)
        if (BaseDialog* d = ref.Get(); d && d->dialogID == id) d->SetActiveDialog(false);
}

void DialogManager::_Show(DialogIndex dialogID, std::shared_ptr<DialogParams> params) {
    DialogGroup* group = _dialogGroup.Get();
    BaseDialog* dialog = group ? group->SpawmDialog(dialogID) : nullptr;
    if (!dialog) {
        engine::Log::Error("[DialogManager] Dialog template not found: " + DialogIndexName(dialogID));
        return;
    }
    // Enabling again moves the canvas to the top of its sorting order, so a re-shown dialog draws on top.
    dialog->SetActiveDialog(false);
    dialog->SetActiveDialog(true);
    // The parameters are kept here before the next line moves them into Setup; in the other order
    // an empty pointer would be stored.
    lastShownParams = params;
    dialog->Setup(std::move(params));
    dialogStack.push_back(dialog);
    currentDialog = dialog;
    StartCoroutine(ExecuteWalkIn(), "ExecuteWalkIn");
}

// The callback runs only when a dialog was really hidden. A null dialog returns silently and one
// without the focus is logged, and in both cases the callback is dropped.
void DialogManager::_Hide(BaseDialog* dialog, Callback callback) {
    if (!dialog) return;
    BaseDialog* current = currentDialog.Get();
    if (dialog != current) {
        engine::Log::Error("[DialogManager] Hide wrong dialog!!!");
        engine::Log::Error("Current dialog: " +
                           DialogIndexName(current ? current->dialogID : DialogIndex::NONE));
        engine::Log::Error("Hide dialog: " + DialogIndexName(dialog->dialogID));
        return;
    }
    // ExecuteWalkOut takes its dialog from currentDialog, so it is started while that still refers
    // to the closing dialog and before the focus moves below.
    StartCoroutine(ExecuteWalkOut(), "ExecuteWalkOut");
    for (auto it = dialogStack.begin(); it != dialogStack.end(); ++it)
        if (it->Get() == dialog) {
            dialogStack.erase(it);
            break;
        }
    if (DialogGroup* group = _dialogGroup.Get()) group->DespawnDialog(dialog->dialogID);
    // Sprites are rasterised on demand and dropped with their cache; there is no per-dialog texture to free.
    if (!dialogStack.empty()) {
        currentDialog = dialogStack.back();
        StartCoroutine(ExecuteWalkIn(), "ExecuteWalkIn");
    }
    // Runs last, when the stack, the focus and the active state are settled. A follow-up may
    // therefore show a dialog with the same id: run any earlier, the new one would be switched off
    // by DespawnDialog.
    if (callback) callback();
}

// Reads the stack and not currentDialog, which keeps its last value when the stack becomes empty.
BaseDialog* DialogManager::TopDialog() const {
    return dialogStack.empty() ? nullptr : dialogStack.back().Get();
}

engine::Routine DialogManager::ExecuteWalkIn() {
    if (BaseDialog* d = currentDialog.Get()) d->WalkIn();
    co_return;
}

engine::Routine DialogManager::ExecuteWalkOut() {
    if (BaseDialog* d = currentDialog.Get()) d->WalkOut();
    co_return;
}

// Forgets dialogs left from before, waits a frame, then builds the group under this object. If the
// template is missing or is no dialog group, _dialogGroup stays null and the prompt presenter is
// not installed.
engine::Routine DialogManager::DoInitalize() {
    dialogStack.clear();
    currentDialog.Reset();
    co_await engine::WaitFrames(1);
    engine::GameObject* go = engine::Templates::Instantiate(GROUP_PATH, &gameObject().transform());
    DialogGroup* group = go ? go->GetComponent<DialogGroup>() : nullptr;
    _dialogGroup = group;
    if (group) {
        go->transform().localPosition = {0, 0, 0};
        go->transform().localScale = {1, 1, 1};
        group->InitDialogs();
        // From now on the store prompts are the game's own questions.
        RQ_Interface::SetPromptPresenter(&DialogPromptPresenter::Instance());
    } else {
        engine::Log::Error(std::string("[DialogManager] ") + GROUP_PATH + " is not a dialog group");
    }
    co_await engine::WaitFrames(1);
}

// This table gives the enumeration its names for field data, and DialogIndexName holds the same
// names for the log. A new dialog id needs an entry in both.
void RegisterDialogComponents() {
    engine::EnumNames<DialogIndex>::Set({
        {"NONE", DialogIndex::NONE},
        {"MessageDialog", DialogIndex::MessageDialog},
        {"YesNoDialog", DialogIndex::YesNoDialog},
        {"UnlockWarriorDialog", DialogIndex::UnlockWarriorDialog},
        {"SettingDialog", DialogIndex::SettingDialog},
        {"ControlDialog", DialogIndex::ControlDialog},
        {"UnlockedWarriorsDialog", DialogIndex::UnlockedWarriorsDialog},
        {"DailyLoginDialog", DialogIndex::DailyLoginDialog},
        {"FreeMoneyDialog", DialogIndex::FreeMoneyDialog},
        {"CreditDialog", DialogIndex::CreditDialog},
        {"TouchLayoutDialog", DialogIndex::TouchLayoutDialog},
    });
    engine::ComponentRegistry::Register<DialogGroup>("DialogGroup")
        .Field("dialogObjectList", &DialogGroup::dialogObjectList);
}

} // namespace vaeloria
