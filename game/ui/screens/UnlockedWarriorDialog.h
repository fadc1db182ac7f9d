#pragma once
// The notice after a fighter was bought: "<name> is Actived" with the fighter's portrait.
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class UnlockedWarriorDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<UnlockedWarriorDialog>& fields);
    engine::Ref<engine::Text> title, msg;
    engine::Ref<engine::Image> avt;

    UnlockedWarriorDialog();
    // Needs UnlockedDialogParams (avatar sprite name, display name).
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnBack();
    void OnBackKey() override { OnBack(); }
};

} // namespace vaeloria
