#pragma once
// A menu page whose own behaviour comes later: it shows its finished layout, sets its backdrop, shows the
// balance, and its back, shop and settings buttons work; the buttons of its own logic (listed in
// `pendingHandlers`) do nothing yet.
#include <string>
#include <vector>

#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ScreenView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<ScreenView>& fields);
    int backdrop = 0; // UI2DManager::UI2D value set in PreWalkIn
    ViewIndex backView = ViewIndex::MenuView;
    engine::Ref<engine::Text> LBL_MONEY;
    std::vector<std::string> pendingHandlers;

    ScreenView();
    void Awake() override;
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
};

} // namespace vaeloria
