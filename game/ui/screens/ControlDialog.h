#pragma once
// The control help: pages of our real controls (touch, keyboard and pad), one shown at a time. Pages 0 and 1
// are the basics, the rest the advanced moves; next after the last page and previous before the first wrap.
#include <vector>

#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ControlDialog : public BaseDialog {
public:
    static constexpr const char* BASIC_TITLE = "BASIC CONTROL";
    static constexpr const char* ADVANCE_TITLE = "ADVANCE CONTROL";
    static constexpr int BASIC_PAGES = 2;
    static void DeclareFields(engine::FieldBuilder<ControlDialog>& fields);
    engine::Ref<engine::Text> LBL_TITLE;
    std::vector<engine::Ref<engine::GameObject>> tutorialStep;
    int32_t curentPage = 0;

    ControlDialog();
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnNext();
    void OnPre();
    void OnBack();
    void OnBackKey() override { OnBack(); }

private:
    void ShowPage(int page);
};

} // namespace vaeloria
