/*
 * Shows a dialog whose close button hides it, while the buttons named in its data only play a
 * click.
 */
#include "game/ui/screens/PanelDialog.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

PanelDialog::PanelDialog() {
    Handle("OnBack", [this] { OnBack(); });
}

// Registered here and not in the constructor, where the list is still empty because its field has
// not been filled.
void PanelDialog::Awake() {
    for (const std::string& name : pendingHandlers)
        Handle(name, [] { PlayMenuSound(MenuSoundIndex::CLICK); });
}

void PanelDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide(this);
}

void PanelDialog::DeclareFields(engine::FieldBuilder<PanelDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("pendingHandlers", &PanelDialog::pendingHandlers);
}

} // namespace vaeloria
