#pragma once
// The on-screen fight controls: a floating stick on the left (it appears where the thumb lands anywhere in
// the left part of the screen) and large icon buttons on the right. They feed the same named axes and
// buttons as the keyboard and pad bindings: buttons through the input system's virtual buttons (kept on the
// buttons' screen rects while they are visible), the stick through its scripted axes (a one-frame delay).
// Pressed buttons shrink and darken, whatever device pressed them; the whole panel dims while a keyboard or
// pad is in use. Which context buttons show is the InputGUIHandle's business. Where each control sits, its
// size and its opacity come from the player's TouchLayout, re-read whenever the layout editor stores one.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/data/TouchLayout.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class UIRect;
} // namespace engine

namespace vaeloria {

class InputGUIHandle;

class TouchControls : public engine::Component {
public:
    static constexpr float STICK_ZONE = TouchLayout::STICK_ZONE;
    static constexpr float STICK_RADIUS = 150.0f; // canvas units of full deflection at the middle size
    static constexpr float DIMMED_ALPHA = 0.35f;  // panel transparency while keys or a pad are in use
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr engine::Vector2 STICK_REST{280, 280}; // canvas units from the bottom-left corner

    struct Control {
        const char* name; // the input button it holds
        engine::Ref<engine::UIRect> rect;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::CanvasGroup> group; // the player's opacity for it
        int virtualId = 0;                      // 0 while not registered
        engine::Rect registeredPx;              // the screen rect it was registered with
    };

    // Builds the whole panel under `canvas` (its root object carries this component and the InputGUIHandle,
    // wired to the context buttons, gauge and panel group) and returns the handle.
    static InputGUIHandle* Build(engine::Canvas& canvas);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Current stick value, unit length at most, y up.
    engine::Vector2 stickValue() const { return _stick; }
    bool stickHeld() const { return _stickPointer >= 0; }
    const Control* FindControl(std::string_view name) const;
    // Places, sizes and fades the stick and the buttons as `layout` says (a released stick goes to its rest).
    void ApplyLayout(const TouchLayout& layout);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> panelGroup; // shown / hidden by the InputGUIHandle
    engine::Ref<engine::CanvasGroup> dimGroup;   // dimmed for keyboard and pad
    engine::Ref<engine::UIRect> stickBase;
    engine::Ref<engine::UIRect> stickKnob;
    engine::Vector2 stickRest = STICK_REST; // where the stick waits for a thumb
    float stickRadius = STICK_RADIUS;       // canvas units of full deflection, with the layout's size
    engine::Ref<engine::CanvasGroup> stickGroup;
    engine::Ref<engine::UIRect> gaugeRing, gaugeCaption; // sized with the transform button
    std::array<Control, 9> controls{};

private:
    void PointerDown(int id, engine::Vector2 px);
    void PointerMove(int id, engine::Vector2 px);
    void PointerUp(int id);
    void ReleaseStick();
    void PlaceStick(engine::Vector2 originCanvas, engine::Vector2 knobCanvas);
    bool Usable() const;
    bool OverVisibleButton(engine::Vector2 px) const;
    int _downToken = 0, _moveToken = 0, _upToken = 0, _layoutToken = 0;
    int _stickPointer = -1;
    engine::Vector2 _origin; // screen pixels where the thumb landed
    engine::Vector2 _stick;
};

} // namespace vaeloria
