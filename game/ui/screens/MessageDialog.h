#pragma once
// The message box every screen uses: a title, a text and one button that closes it, then reports true.
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class MessageDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<MessageDialog>& fields);
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> msg;
    DialogResult _callback;

    MessageDialog();
    // Needs MessageDialogParams; any other record leaves the box empty with no callback.
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnBack();
    void OnBackKey() override { OnBack(); }
};

} // namespace vaeloria
