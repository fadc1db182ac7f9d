#pragma once
// The free money offer: "+200" Kroni and a yes/no answer handed to the opener's callback. The dialog itself
// credits nothing; the main menu's opener plays a rewarded video on yes and pays after it.
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class FreeMoneyDialog : public BaseDialog {
public:
    static constexpr int AMOUNT = 200;
    static void DeclareFields(engine::FieldBuilder<FreeMoneyDialog>& fields);
    engine::Ref<engine::Text> LBL_NUMBER;
    DialogResult _callback;

    FreeMoneyDialog();
    // Takes YesNoDialogParams for its callback (title and text are not shown).
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnYES();
    void OnNO();
    void OnBackKey() override { OnNO(); }

private:
    void Answer(bool yes);
};

} // namespace vaeloria
