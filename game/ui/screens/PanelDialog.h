#pragma once
// A dialog whose own behaviour comes later (settings, control help, unlock offer, unlock notice): it shows
// its finished layout and its close button works; the buttons listed in `pendingHandlers` do nothing yet.
#include <string>
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PanelDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<PanelDialog>& fields);
    std::vector<std::string> pendingHandlers;

    PanelDialog();
    void Awake() override;
    void OnBack();
    void OnBackKey() override { OnBack(); }
};

} // namespace vaeloria
