#pragma once
// The question box every screen uses. Yes and no close the box first, then pass the answer on.
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class YesNoDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<YesNoDialog>& fields);
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> LBL_CONTENT;
    engine::Ref<engine::Text> LBL_YES, LBL_NO; // the buttons' words
    DialogResult _callback;

    YesNoDialog();
    // Needs YesNoDialogParams; any other record leaves the box empty with no callback.
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnYES();
    void OnNO();
    void OnBackKey() override { OnNO(); }

private:
    void Answer(bool yes);
};

} // namespace vaeloria
