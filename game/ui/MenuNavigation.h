#pragma once
// Menus without touch: arrow keys and the pad's d-pad move a visible focus between the buttons of the top
// layer (the dialog with the focus, else the current view), Enter and pad A press the focused button, and
// Escape, pad B and the device's back key are the back key. The focus ring shows only while a keyboard or
// pad is in use; touch stays the primary way and never shows it. Lives on the view manager's object.
#include <string_view>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class MenuNavigation : public SingletonMono<MenuNavigation> {
public:
    static constexpr const char* BTN_SUBMIT = "UI_Submit";
    static constexpr const char* BTN_BACK_PAD = "UI_Back";
    static constexpr const char* BTN_UP = "UI_Up";
    static constexpr const char* BTN_DOWN = "UI_Down";
    static constexpr const char* BTN_LEFT = "UI_Left";
    static constexpr const char* BTN_RIGHT = "UI_Right";
    static constexpr int SORTING_ORDER = 500; // above views and dialogs, below the loading covers

    // The back key went down this frame (Escape, the device back key, pad B).
    static bool BackKeyDown();
    // The buttons a player can press now, in template order: those of the top dialog, else of the view on
    // screen. Empty during a switch.
    static std::vector<engine::Button*> PressableButtons();

    void Awake() override;
    void Update() override;
    engine::Button* focused() const { return _focused.Get(); }

private:
    void Move(float dx, float dy, const std::vector<engine::Button*>& buttons);
    void PlaceRing();
    engine::Ref<engine::Button> _focused;
    engine::Ref<engine::GameObject> _layer; // the dialog or view the focus belongs to
    engine::Ref<engine::GameObject> _ring;
};

} // namespace vaeloria
