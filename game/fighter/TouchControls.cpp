/*
 * Builds the on-screen stick and buttons and turns touches into the input that InputManager reads
 * by name. The stick follows pointer events and writes two scripted axes, while each visible
 * button is registered as a virtual button over its screen rectangle. LateUpdate keeps those
 * rectangles in step with the widgets, so a layout change only has to move the widgets. One
 * pointer at a time owns the stick, and _stickPointer is -1 when none does. Hiding the panel,
 * losing focus or disabling the component lets go of the stick.
 */
#include "game/fighter/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/InputManager.h"

namespace vaeloria {

namespace {
constexpr const char* ICONS = "sprites/ui/controls/";
constexpr engine::Color PRESSED_TINT{0.72f, 0.72f, 0.72f, 1.0f};

engine::UIRect* Node(const char* name, engine::Transform& parent) {
    auto* g = engine::GameObject::Create(name, &parent);
    return g->AddComponent<engine::UIRect>();
}

engine::Image* IconNode(const char* name, engine::Transform& parent, const std::string& sprite, float size) {
    engine::UIRect* r = Node(name, parent);
    r->SetSizeDelta({size, size});
    auto* img = r->gameObject().AddComponent<engine::Image>();
    img->sprite = sprite;
    return img;
}
} // namespace

// Creates the whole tree under the canvas and returns the handle that the fight code uses to show
// and hide buttons. The outer group fades the entire panel and the inner "dim" group only the
// controls; they are kept apart because Usable reads the outer one alone.
InputGUIHandle* TouchControls::Build(engine::Canvas& canvas) {
    engine::UIRect* root = Node("FightControls", canvas.transform());
    root->SetFillParent();
    engine::GameObject& g = root->gameObject();
    auto* panel = g.AddComponent<engine::CanvasGroup>();
    engine::UIRect* dim = Node("dim", g.transform());
    dim->SetFillParent();
    auto* dimGroup = dim->gameObject().AddComponent<engine::CanvasGroup>();

    // The handle and the controls are added once the tree is complete, so they wake with every field set.
    // They are made in the default layout's order and size; the player's layout is applied at the end.
    const TouchLayout defaults = TouchLayout::Default();
    engine::Image* base =
        IconNode("stick", dim->transform(), std::string(ICONS) + "stick_base.svg", STICK_RADIUS * 2);
    engine::UIRect* baseRect = base->gameObject().GetComponent<engine::UIRect>();
    // The stick is measured from the lower left corner and the buttons from the lower right, so
    // both stay near the thumbs on a screen of any width.
    baseRect->SetAnchors({0, 0}, {0, 0});
    baseRect->SetAnchoredPosition(STICK_REST);
    auto* stickGroup = base->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* knob =
        IconNode("knob", base->transform(), std::string(ICONS) + "stick_knob.svg", STICK_RADIUS * 0.9f);
    // The stick is driven by raw pointer events, so its images must not catch touches in the
    // widget system.
    base->raycastTarget = knob->raycastTarget = false;

    std::array<Control, 9> made{};
    engine::GameObject* byName[9] = {};
    for (size_t i = 0; i < made.size(); ++i) {
        // Entry 0 of the layout is skipped, as the stick was made above; the nine buttons are
        // entries 1 to 9.
        const TouchLayoutControl& l = defaults.controls[i + 1];
        engine::Image* img = IconNode(l.name, dim->transform(), std::string(ICONS) + l.icon, l.baseSize);
        engine::UIRect* r = img->gameObject().GetComponent<engine::UIRect>();
        r->SetAnchors({1, 0}, {1, 0});
        r->SetAnchoredPosition(l.centre);
        auto* group = img->gameObject().AddComponent<engine::CanvasGroup>();
        // The name is kept as a pointer, not a copy, so its text has to outlive the local
        // `defaults`. A virtualId of 0 means not registered yet; LateUpdate does that once the
        // button is visible.
        made[i] = Control{l.name, r, img, group, 0, {}};
        byName[i] = &img->gameObject();
    }

    auto* gui = g.AddComponent<InputGUIHandle>();
    gui->panelGroup = panel;
    // These slots depend on the order of the default layout: slot 5 is layout entry 6, and so on
    // to slot 8, entry 9. Reordering the layout without changing them would show and hide the
    // wrong buttons.
    gui->specialBtn = byName[5];
    gui->comboBtn = byName[6];
    gui->transformBtn = byName[7];
    gui->pushBtn = byName[8];
    // The transform gauge: a ring that fills round the button, and its caption under it.
    engine::Image* ring =
        IconNode("gauge", byName[7]->transform(), std::string(ICONS) + "gauge_ring.svg", 150 * 1.1f);
    ring->type = engine::Image::Type::FILLED;
    ring->fillMethod = engine::FillMethod::RADIAL_360;
    ring->fillOrigin = 2; // from the top
    ring->fillAmount = 0;
    ring->raycastTarget = false;
    engine::UIRect* caption = Node("caption", byName[7]->transform());
    caption->SetSizeDelta({200, 56});
    caption->SetAnchoredPosition({0, -105});
    auto* text = caption->gameObject().AddComponent<engine::Text>();
    text->SetFont("fonts/BebasNeue-Regular.otf");
    text->SetFontSize(44);
    text->SetOutline(3);
    text->SetAlignment(engine::TextStyle::Align::CENTER, engine::TextStyle::VAlign::MIDDLE);
    text->raycastTarget = false;
    gui->loading_transform = ring;
    gui->loading_text = text;
    // Starts the gauge empty, and needs the ring and caption assigned just above.
    gui->UpdateTransform(0);
    // The context buttons start hidden; the fighter and its states show them (special: at level load).
    gui->comboBtn->SetActive(false);
    gui->pushBtn->SetActive(false);

    auto* controls = g.AddComponent<TouchControls>();
    controls->canvas = &canvas;
    controls->panelGroup = panel;
    controls->dimGroup = dimGroup;
    controls->stickBase = baseRect;
    controls->stickKnob = knob->gameObject().GetComponent<engine::UIRect>();
    controls->controls = made;
    controls->stickGroup = stickGroup;
    controls->gaugeRing = ring->gameObject().GetComponent<engine::UIRect>();
    controls->gaugeCaption = caption;
    // Comes last because it works through the references set above; before them it would find
    // nothing to move.
    controls->ApplyLayout(TouchLayout::Load(canvas.canvasSize()));
    return gui;
}

// The result points into this component's own array, so it is good only as long as the component
// lives. Unknown names give null.
const TouchControls::Control* TouchControls::FindControl(std::string_view name) const {
    for (const Control& c : controls)
        if (c.name && name == c.name) return &c;
    return nullptr;
}

// Applies positions, sizes and opacity to the widgets. Controls that the layout lacks keep what
// they had. The touch rectangles are not updated here: LateUpdate notices that they differ and
// registers them again.
void TouchControls::ApplyLayout(const TouchLayout& layout) {
    if (const TouchLayoutControl* s = layout.Find(TouchLayout::STICK)) {
        // The size is an index into SIZE_SCALES, not a factor. The scaled radius also sets how far
        // the thumb must travel for full deflection.
        float scale = TouchLayout::SIZE_SCALES[s->size];
        stickRest = s->centre;
        stickRadius = STICK_RADIUS * scale;
        if (engine::UIRect* b = stickBase.Get()) b->SetSizeDelta({s->side(), s->side()});
        if (engine::UIRect* k = stickKnob.Get()) k->SetSizeDelta({stickRadius * 0.9f, stickRadius * 0.9f});
        if (engine::CanvasGroup* g = stickGroup.Get()) g->alpha = s->opacity;
    }
    for (Control& c : controls) {
        const TouchLayoutControl* l = layout.Find(c.name);
        engine::UIRect* r = c.rect.Get();
        if (!l || !r) continue;
        r->SetAnchoredPosition(l->centre);
        r->SetSizeDelta({l->side(), l->side()});
        if (engine::CanvasGroup* g = c.group.Get()) g->alpha = l->opacity;
        // For a side of 150 the ring becomes 165 wide and the caption sits 105 below the centre,
        // the same figures Build starts with.
        if (std::string_view(c.name) == InputManager::BTN_TRANSFORM_POWER) {
            // The gauge ring hugs the button and its caption sits just under it, whatever its size.
            if (engine::UIRect* ring = gaugeRing.Get())
                ring->SetSizeDelta({l->side() * 1.1f, l->side() * 1.1f});
            if (engine::UIRect* cap = gaugeCaption.Get()) cap->SetAnchoredPosition({0, -l->side() * 0.7f});
        }
    }
    // A stick in use stays under the thumb; it goes to its new resting place when released.
    if (_stickPointer < 0) PlaceStick(stickRest, {});
}

// The tokens are kept so that OnDisable can undo exactly these subscriptions. The callbacks
// capture this object, so none may remain once it is gone.
void TouchControls::OnEnable() {
    _layoutToken = TouchLayout::Changed().Subscribe([this] {
        engine::Canvas* c = canvas.Get();
        if (c) ApplyLayout(TouchLayout::Load(c->canvasSize()));
    });
    engine::InputSystem& input = engine::Input::System();
    _downToken = input.onPointerDown.Subscribe([this](int id, engine::Vector2 px) { PointerDown(id, px); });
    _moveToken = input.onPointerMove.Subscribe([this](int id, engine::Vector2 px) { PointerMove(id, px); });
    _upToken = input.onPointerUp.Subscribe([this](int id, engine::Vector2) { PointerUp(id); });
}

void TouchControls::OnDisable() {
    TouchLayout::Changed().Unsubscribe(_layoutToken);
    // When the engine is shutting down the input system can no longer be reached, so only the
    // layout subscription, which does not depend on it, is undone.
    if (!engine::Engine::HasCurrent()) return;
    engine::InputSystem& input = engine::Input::System();
    input.onPointerDown.Unsubscribe(_downToken);
    input.onPointerMove.Unsubscribe(_moveToken);
    input.onPointerUp.Unsubscribe(_upToken);
    // Without this the input system would go on answering touches on buttons that are no longer
    // there.
    for (Control& c : controls)
        if (c.virtualId) {
            input.RemoveVirtualControl(c.virtualId);
            c.virtualId = 0;
        }
    ReleaseStick();
}

void TouchControls::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ReleaseStick(); // the thumb's up event may never come
}

// A panel faded to 0.01 or less counts as hidden, so its controls take no touches. With no panel
// group they are usable.
bool TouchControls::Usable() const {
    const engine::CanvasGroup* p = panelGroup.Get();
    return !p || p->alpha > 0.01f;
}

// The knob is a child of the base, so its position is an offset from the stick's centre and {}
// centres it.
void TouchControls::PlaceStick(engine::Vector2 originCanvas, engine::Vector2 knobCanvas) {
    if (engine::UIRect* b = stickBase.Get()) b->SetAnchoredPosition(originCanvas);
    if (engine::UIRect* k = stickKnob.Get()) k->SetAnchoredPosition(knobCanvas);
}

// Tests the registered rectangles, not the widgets, so hidden buttons, whose virtualId is 0, do
// not block the stick.
bool TouchControls::OverVisibleButton(engine::Vector2 px) const {
    for (const Control& c : controls)
        if (c.virtualId && c.registeredPx.Contains(px)) return true;
    return false;
}

// Starts a floating stick: wherever the thumb lands becomes the centre. Further fingers are
// ignored while one holds it. No axis is written yet, as there is no offset until the pointer
// moves.
void TouchControls::PointerDown(int id, engine::Vector2 px) {
    if (_stickPointer >= 0 || !Usable()) return;
    engine::Vector2 screen = engine::Input::System().screenSize();
    // A button the player moved into the stick's part of the screen keeps its touches to itself.
    if (px.x > screen.x * STICK_ZONE || OverVisibleButton(px)) return;
    _stickPointer = id;
    _origin = px;
    engine::Canvas* c = canvas.Get();
    PlaceStick(c ? c->ScreenToCanvas(px) : stickRest, {});
}

// Turns the distance from the landing point into a vector no longer than 1. With a radius of 100
// pixels, an offset of (50, -50) gives (0.5, 0.5), and (200, 0) is cut back from (2, 0) to (1, 0).
void TouchControls::PointerMove(int id, engine::Vector2 px) {
    if (id != _stickPointer) return;
    engine::Canvas* c = canvas.Get();
    float scale = c ? c->scaleFactor() : 1.0f;
    // Pointer positions are in pixels and the radius is in canvas units, so it is scaled to match.
    // The knob below is placed in canvas units again.
    float radiusPx = stickRadius * scale;
    engine::Vector2 offset = px - _origin;
    engine::Vector2 v{offset.x / radiusPx, -offset.y / radiusPx}; // screen y runs down
    if (v.Magnitude() > 1) v = v.Normalized();
    _stick = v;
    engine::InputSystem& input = engine::Input::System();
    input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, v.x);
    input.SetScriptedAxis(InputManager::AXIS_VERTICAL, v.y);
    if (engine::UIRect* k = stickKnob.Get()) k->SetAnchoredPosition(v * stickRadius);
}

void TouchControls::PointerUp(int id) {
    if (id == _stickPointer) ReleaseStick();
}

// Can be called at any time. Only a call that ends a real hold zeroes the axes, so one made with
// no thumb down does not wipe values written by someone else; without the zeroing the fighter
// would keep walking.
void TouchControls::ReleaseStick() {
    bool wasHeld = _stickPointer >= 0;
    _stickPointer = -1;
    _stick = {};
    PlaceStick(stickRest, {});
    if (wasHeld && engine::Engine::HasCurrent()) {
        engine::InputSystem& input = engine::Input::System();
        input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, 0);
        input.SetScriptedAxis(InputManager::AXIS_VERTICAL, 0);
    }
}

// Runs late in the frame so that it sees the buttons as the frame's other updates left them. For
// each button it settles visibility, then registration, then looks.
void TouchControls::LateUpdate() {
    engine::InputSystem& input = engine::Input::System();
    bool usable = Usable();
    // The panel can be hidden under a resting thumb, and no pointer event would report that.
    if (!usable && _stickPointer >= 0) ReleaseStick();
    for (Control& c : controls) {
        engine::UIRect* r = c.rect.Get();
        bool visible = usable && r && r->gameObject().activeInHierarchy();
        // Asks for the input by name, so a key or pad button bound to it counts as well as a
        // finger.
        bool held = visible && input.GetButton(c.name);
        if (!visible) {
            if (c.virtualId) input.RemoveVirtualControl(c.virtualId);
            c.virtualId = 0;
        } else if (!held) { // never move a button under a finger: removing it would release the press
            engine::Rect px = r->screenRect();
            // Registers only when there is no entry or the rectangle has changed, and removes the
            // old entry first so a button never answers in two places.
            if (!c.virtualId || !(px == c.registeredPx)) {
                if (c.virtualId) input.RemoveVirtualControl(c.virtualId);
                c.virtualId = input.AddVirtualButton(c.name, px);
                c.registeredPx = px;
            }
        }
        // Pressed feedback for every device: the button sinks and darkens while its input is held.
        if (r) {
            float s = held ? PRESSED_SCALE : 1.0f;
            r->transform().localScale = {s, s, 1};
        }
        if (engine::Image* img = c.image.Get()) img->color = held ? PRESSED_TINT : engine::Color::White();
    }
    // The controls fade when the last device used was not a touch screen. They still work, since
    // Usable looks at the panel's alpha and not at this one.
    if (engine::CanvasGroup* d = dimGroup.Get())
        d->alpha = input.lastDeviceKind() == engine::InputDeviceKind::TOUCH ? 1.0f : DIMMED_ALPHA;
}

} // namespace vaeloria
