#pragma once
// The touch layout editor: the fight controls drawn over a stage as they stand in a battle (the same canvas
// scaling, so what the player sees here is where the buttons will be). A finger drags the stick or any
// button, which stays whole on the screen (the stick in the left part where a thumb starts it); the toolbar
// sets the selected control's size (three) and opacity. Save stores the layout, and a battle that is running
// uses it at once; reset goes back to the default (stored with the next save); the back button leaves
// without storing.
#include <array>

#include "engine/widgets/Text.h"
#include "game/data/TouchLayout.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
class Image;
class UIRect;
} // namespace engine

namespace vaeloria {

class TouchLayoutDialog : public BaseDialog {
public:
    static constexpr std::array<float, 5> OPACITY_STEPS{0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    static void DeclareFields(engine::FieldBuilder<TouchLayoutDialog>& fields);
    engine::Ref<engine::UIRect> Controls;  // the area the controls are built in (fills the canvas)
    engine::Ref<engine::UIRect> Selection; // the frame round the selected control
    engine::Ref<engine::Text> LBL_SELECTED, LBL_OPACITY;
    engine::Ref<engine::GameObject> BTN_SIZE_S, BTN_SIZE_M, BTN_SIZE_L;

    TouchLayout layout; // being edited
    int selected = 1;   // index into layout.controls (the attack button to begin with)

    TouchLayoutDialog();
    void Awake() override;
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void SetActiveDialog(bool isActive) override;
    void OnBackKey() override { OnBack(); }

    void Select(int index);
    // Moves the selected control's centre to `canvasCentre` (canvas units), kept on the screen.
    void MoveSelected(engine::Vector2 canvasCentre);
    void SetSize(int size);
    void StepOpacity(int direction);
    void OnReset();
    void OnSave();
    void OnBack();
    // A caption for a control ("ATTACK" for "ATK").
    static const char* Caption(std::string_view name);
    engine::Vector2 canvasSize() const;

private:
    void Refresh();
    void PointerDown(int id, engine::Vector2 px);
    void PointerMove(int id, engine::Vector2 px);
    void PointerUp(int id);
    struct Shown {
        engine::Ref<engine::UIRect> rect;
        engine::Ref<engine::Image> image;
    };
    std::array<Shown, TouchLayout::CONTROL_COUNT> _shown{};
    int _downToken = 0, _moveToken = 0, _upToken = 0;
    bool _listening = false;
    int _dragPointer = -1;
    engine::Vector2 _grab; // canvas units from the control's centre to where the finger took it
};

} // namespace vaeloria
