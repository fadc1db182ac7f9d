#pragma once
// How the store prompts (update required, rate the game) reach the player: an alert with a title, a
// message and two buttons. The façade owns this interface; the menus install a presenter built on their
// dialogs, and an Android build may use the platform's native alert. Until one is installed,
// LogPromptPresenter writes the prompt to the log and keeps it so a developer or a test can answer it.
#include <functional>
#include <optional>
#include <string>

namespace vaeloria {

struct PromptRequest {
    std::string title;
    std::string message;
    std::string confirmText;
    std::string cancelText;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

class PromptPresenter {
public:
    virtual ~PromptPresenter() = default;
    virtual void Show(PromptRequest request) = 0;
};

// "[Prompt] <title> | <message> | [<confirm>] [<cancel>]" (line breaks in the message shown as " / ").
class LogPromptPresenter : public PromptPresenter {
public:
    void Show(PromptRequest request) override;
    // The last prompt shown and not yet answered.
    const std::optional<PromptRequest>& pending() const { return _pending; }
    void Confirm(); // presses the confirm button of the pending prompt
    void Cancel();

private:
    std::optional<PromptRequest> _pending;
};

} // namespace vaeloria
