/*
 * Turns store prompts into yes/no dialogs, one at a time. Show presents a prompt at once when the
 * box is free; otherwise it queues the prompt and PresentWhenFree works through the queue in order
 * of arrival. _waitingOn doubles as the sign that this routine is running.
 */
#include "game/ui/DialogPromptPresenter.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/ui/DialogManager.h"

namespace vaeloria {

namespace {
bool YesNoBoxOpen(const DialogManager& dialogs) {
    for (const auto& ref : dialogs.dialogStack)
        if (const BaseDialog* d = ref.Get(); d && d->dialogID == DialogIndex::YesNoDialog) return true;
    return false;
}
} // namespace

void DialogPromptPresenter::Show(PromptRequest request) {
    DialogManager* dialogs = DialogManager::I();
    if (!dialogs || !dialogs->_dialogGroup) {
        _fallback.Show(std::move(request));
        return;
    }
    if (_waitingOn.Get() != dialogs) {
        _waiting.clear(); // prompts of a game that has ended
        _waitingOn.Reset();
    }
    // The queue must be empty too: otherwise a new prompt could overtake the waiting ones in the
    // moment between one answer and the next check.
    if (_waiting.empty() && !YesNoBoxOpen(*dialogs)) {
        Present(std::move(request));
        return;
    }
    _waiting.push_back(std::move(request));
    // One routine serves the whole queue, so a second waiting prompt is only appended.
    if (!_waitingOn) {
        _waitingOn = dialogs;
        dialogs->StartCoroutine(PresentWhenFree(), "PresentWhenFree");
    }
}

engine::Routine DialogPromptPresenter::PresentWhenFree() {
    while (!_waiting.empty()) {
        DialogManager* dialogs = _waitingOn.Get();
        // The manager is gone; prompts still queued are discarded by the next Show that finds a
        // manager.
        if (!dialogs) co_return;
        if (YesNoBoxOpen(*dialogs)) {
            co_await engine::WaitFrames(1);
            continue;
        }
        PromptRequest next = std::move(_waiting.front());
        _waiting.erase(_waiting.begin());
        // This opens the box again, so with more prompts queued the next pass finds it taken and
        // waits frame by frame.
        Present(std::move(next));
    }
    // Cleared so that the next queued prompt starts a new routine.
    _waitingOn.Reset();
}

void DialogPromptPresenter::Present(PromptRequest request) {
    std::string message;
    for (char c : request.message)
        if (c != '\r') message += c; // "\r\n" in the prompts' texts: one line break
    engine::Log::Info("[Prompt] " + request.title + " (as a question: [" + request.confirmText + "] [" +
                      request.cancelText + "])");
    auto onConfirm = std::move(request.onConfirm);
    auto onCancel = std::move(request.onCancel);
    DialogManager::Show(DialogIndex::YesNoDialog, std::make_shared<YesNoDialogParams>(
                                                      request.title, message,
                                                      [onConfirm, onCancel](bool yes) {
                                                          if (yes && onConfirm) onConfirm();
                                                          if (!yes && onCancel) onCancel();
                                                      },
                                                      request.confirmText, request.cancelText));
}

DialogPromptPresenter& DialogPromptPresenter::Instance() {
    static DialogPromptPresenter presenter;
    return presenter;
}

} // namespace vaeloria
