/*
 * Writes a prompt to the log as one line and holds it until Confirm or Cancel runs the matching
 * callback. A new Show replaces an unanswered prompt without calling either.
 */
#include "game/services/PromptPresenter.h"

#include "engine/core/Log.h"

namespace vaeloria {

void LogPromptPresenter::Show(PromptRequest request) {
    std::string message;
    for (size_t i = 0; i < request.message.size(); ++i) {
        char c = request.message[i];
        if (c == '\r') continue;
        message += c == '\n' ? std::string(" / ") : std::string(1, c);
    }
    engine::Log::Info("[Prompt] " + request.title + " | " + message + " | [" + request.confirmText + "] [" +
                      request.cancelText + "]");
    _pending = std::move(request);
}

void LogPromptPresenter::Confirm() {
    if (!_pending) return;
    // The prompt is cleared before its callback runs, so a callback that shows another prompt does
    // not have it wiped.
    auto fn = std::move(_pending->onConfirm);
    _pending.reset();
    if (fn) fn();
}

void LogPromptPresenter::Cancel() {
    if (!_pending) return;
    auto fn = std::move(_pending->onCancel);
    _pending.reset();
    if (fn) fn();
}

} // namespace vaeloria
