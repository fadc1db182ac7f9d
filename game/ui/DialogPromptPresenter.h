#pragma once
// The store prompts (update required, rate the game) as the game's own yes/no question: the prompt's title,
// its message, and its two buttons' words ("UPDATE NOW" / "LATER"); yes runs the confirm action, no the
// cancel one, each after the box has closed. Installed on the services by the dialog manager once its
// dialogs exist; with no dialog manager (a bare test scene) the prompt goes to the log instead.
#include "game/services/PromptPresenter.h"

namespace vaeloria {

class DialogPromptPresenter : public PromptPresenter {
public:
    void Show(PromptRequest request) override;
    // The one presenter the game installs.
    static DialogPromptPresenter& Instance();

private:
    LogPromptPresenter _fallback;
};

} // namespace vaeloria
