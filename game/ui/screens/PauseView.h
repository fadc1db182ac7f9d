#pragma once
// The pause page of a battle. Resume and exit work; the sound, music and vibration toggles and the control
// help button are laid out and wait for the pause page's own work.
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PauseView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<PauseView>& fields);
    PauseView();
    bool PreWalkIn() override;
    void OnResume();
    void OnExit();
    // The menu view a pause-screen exit returns to for the mode being played.
    static ViewIndex ExitViewFor(int gameMode);
};

} // namespace vaeloria
