#pragma once
// The store prompts (update required, rate the game) as the game's own yes/no question: the prompt's title,
// its message, and its two buttons' words ("UPDATE NOW" / "LATER"); yes runs the confirm action, no the
// cancel one, each after the box has closed. Installed on the services by the dialog manager once its
// dialogs exist; with no dialog manager (a bare test scene) the prompt goes to the log instead.
//
// A platform alert stands beside whatever the game shows, but the game has one yes/no box: a prompt that
// arrives while the player has a question open waits until that question is answered.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/services/PromptPresenter.h"

namespace vaeloria {

class DialogManager;

class DialogPromptPresenter : public PromptPresenter {
public:
    void Show(PromptRequest request) override;
    // The one presenter the game installs.
    static DialogPromptPresenter& Instance();

private:
    void Present(PromptRequest request);
    engine::Routine PresentWhenFree();

    LogPromptPresenter _fallback;
    std::vector<PromptRequest> _waiting;
    engine::Ref<DialogManager> _waitingOn; // the manager whose routine presents the waiting prompts
};

} // namespace vaeloria
