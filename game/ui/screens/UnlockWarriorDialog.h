#pragma once
// The offer a selection screen makes when a locked fighter is tapped: the price, and yes to go to the shop
// with that fighter selected. Opened with UnlockDialogParams("Unlock", price, fighter id).
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class UnlockWarriorDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<UnlockWarriorDialog>& fields);
    engine::Ref<engine::Text> LBL_PRICE;
    engine::Ref<engine::Image> avatar; // the offered fighter's portrait (optional)
    std::string warriorAvatarPack = "sprites/avatars/";

    UnlockWarriorDialog();
    // Needs UnlockDialogParams; sets GlobalData::char_id to the offered fighter.
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnYES();
    void OnNO();
    void OnShopSkin();
    void OnBackKey() override { OnNO(); }
};

} // namespace vaeloria
