#include "game/ui/screens/SettingDialog.h"

#include "engine/assets/FieldSet.h"
#include "engine/platform/AppInfo.h"
#include "game/data/DataManager.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/SettingToggles.h"

namespace vaeloria {

SettingDialog::SettingDialog() {
    Handle("OnSound", [this] { OnSound(); });
    Handle("OnMusic", [this] { OnMusic(); });
    Handle("OnVibrate", [this] { OnVibrate(); });
    Handle("OnNotify", [this] { OnNotify(); });
    Handle("OnHowToPlay", [this] { OnHowToPlay(); });
    Handle("OnCredits", [this] { OnCredits(); });
    Handle("OnTouchLayout", [this] { OnTouchLayout(); });
    Handle("OnMoreGame", [this] { OnMoreGame(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnDevMode", [this] { OnDevMode(); });
    Handle("OnDevMode2", [this] { OnDevMode2(); });
    Handle("ActiveDev", [this] { ActiveDev(); });
}

void SettingDialog::ShowToggles() {
    ShowToggle(Sound, DataManager::IsSoundOn());
    ShowToggle(Music, DataManager::IsMusicOn());
    ShowToggle(Vibrate, DataManager::IsVibrateOn());
    RQ_Interface* services = RQ_Interface::Current();
    // Without the services (a bare test scene) the stored switch still tells the truth.
    ShowToggle(Notify, services ? services->notifyAvaiable() : true);
}

void SettingDialog::Setup(std::shared_ptr<DialogParams>) {
    ShowToggles();
    if (engine::Text* t = Version.Get()) t->SetText("Ver: " + engine::AppInfo::version());
}

void SettingDialog::OnEnable() {
    _settingsToken = DataManager::SettingsChanged().Subscribe([this] { ShowToggles(); });
}

void SettingDialog::OnDisable() {
    DataManager::SettingsChanged().Unsubscribe(_settingsToken);
}

void SettingDialog::OnSound() {
    DataManager::SetSoundOn(!DataManager::IsSoundOn());
    ShowToggle(Sound, DataManager::IsSoundOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void SettingDialog::OnMusic() {
    DataManager::SetMusicOn(!DataManager::IsMusicOn());
    ShowToggle(Music, DataManager::IsMusicOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void SettingDialog::OnVibrate() {
    DataManager::SetVibrateOn(!DataManager::IsVibrateOn());
    ShowToggle(Vibrate, DataManager::IsVibrateOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void SettingDialog::OnNotify() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    RQ_Interface* services = RQ_Interface::Current();
    if (!services) return;
    services->SetNotifyAvaiable(!services->notifyAvaiable());
    ShowToggle(Notify, services->notifyAvaiable());
}

void SettingDialog::OnHowToPlay() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::ControlDialog);
}

void SettingDialog::OnCredits() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::CreditDialog);
}

void SettingDialog::OnTouchLayout() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::TouchLayoutDialog);
}

void SettingDialog::OnMoreGame() {
    if (RQ_Interface* services = RQ_Interface::Current()) services->OnMoreGame();
}

void SettingDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide();
}

void SettingDialog::OnDevMode() {
    if (RQ_Interface* services = RQ_Interface::Current()) services->GotoDevMode();
}

void SettingDialog::OnDevMode2() {
    if (RQ_Interface* services = RQ_Interface::Current()) services->GotoDevMode2();
}

void SettingDialog::ActiveDev() {
    if (RQ_Interface* services = RQ_Interface::Current()) services->CheckDevMode();
}

void SettingDialog::DeclareFields(engine::FieldBuilder<SettingDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("Sound", &SettingDialog::Sound)
        .Field("Music", &SettingDialog::Music)
        .Field("Vibrate", &SettingDialog::Vibrate)
        .Field("Notify", &SettingDialog::Notify)
        .Field("Version", &SettingDialog::Version);
}

} // namespace vaeloria
