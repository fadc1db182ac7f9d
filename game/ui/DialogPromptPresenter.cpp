#include "game/ui/DialogPromptPresenter.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/ui/DialogManager.h"

namespace vaeloria {

void DialogPromptPresenter::Show(PromptRequest request) {
    DialogManager* dialogs = DialogManager::I();
    if (!dialogs || !dialogs->_dialogGroup) {
        _fallback.Show(std::move(request));
        return;
    }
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
