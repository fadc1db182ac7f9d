#pragma once
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

// The credits: pages of who made the game and what it is built with, one shown at a time, wrapping both ways.
class CreditDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<CreditDialog>& fields);
    std::vector<engine::Ref<engine::GameObject>> contentList;
    int32_t currentPage = 0;

    CreditDialog();
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void OnNextPage();
    void OnPrevPage();
    void OnClose();
    void OnBackKey() override { OnClose(); }

private:
    void ShowPage(int page);
};

} // namespace vaeloria
