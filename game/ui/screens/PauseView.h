#pragma once
// The pause page of a battle: the battle stands still behind it (fighters, skills and the round clock);
// the sound, music and vibration toggles (kept in step with the settings dialog), the settings, the control
// help, resume, and exit to the mode's menu page (no result written, no reward).
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PauseView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<PauseView>& fields);
    // Each toggle's object holds child 0, the "on" look, and child 1, the "off" look.
    engine::Ref<engine::GameObject> Sound, Music, Vibrate;

    PauseView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
    void OnSound();
    void OnMusic();
    void OnVibrate();
    void OnControl();
    void OnSetting(); // the whole settings dialog, over the page
    void OnEnable() override;
    void OnDisable() override;
    void OnResume();
    void OnExit();
    // The back key answers a dialog open over the page, else resumes the fight.
    void Update() override;
    // The menu view a pause-screen exit returns to for the mode being played.
    static ViewIndex ExitViewFor(int gameMode);

private:
    void ShowToggles();
    int _settingsToken = 0;
};

} // namespace vaeloria
