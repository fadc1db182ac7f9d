#pragma once
// The settings dialog: sound, music, vibration and notification switches, the version, the control help,
// the credits, the touch layout editor, a link to our other games, and a hidden developer switch (two
// hidden controls count taps, a third asks the services to check the counts; see docs/services.md).
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class SettingDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<SettingDialog>& fields);
    // Each toggle's object holds child 0, the "on" look, and child 1, the "off" look.
    engine::Ref<engine::GameObject> Sound, Music, Vibrate, Notify;
    engine::Ref<engine::Text> Version;

    SettingDialog();
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    // Back on top after the help or the credits: the switches may have changed underneath (the pause page).
    void WalkIn() override { ShowToggles(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnBackKey() override { OnBack(); }

    void OnSound();
    void OnMusic();
    void OnVibrate();
    void OnNotify();
    void OnHowToPlay();
    void OnCredits();
    void OnTouchLayout();
    void OnMoreGame();
    void OnBack();
    void OnDevMode();
    void OnDevMode2();
    void ActiveDev();

private:
    void ShowToggles();
    int _settingsToken = 0;
};

} // namespace vaeloria
