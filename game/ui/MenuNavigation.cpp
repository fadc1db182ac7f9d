/*
 * Moves one focus between the buttons of the top dialog or, without a dialog, the shown view, and
 * presses it from the keyboard or a pad. Awake binds the keys and builds the ring. Each Update
 * first settles which button has the focus, then applies the moves, then the submit press, and
 * places the ring last. The steps share _focused, so each sees what the one before it chose.
 */
#include "game/ui/MenuNavigation.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/UIRect.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

namespace {
// A dialog wins over the view beneath it, so the focus cannot reach buttons behind an open dialog.
// Null when there is neither.
engine::GameObject* TopLayer() {
    if (BaseDialog* d = DialogManager::I()->TopDialog()) return &d->gameObject();
    if (View* v = ViewManager::I()->shownView()) return &v->gameObject();
    return nullptr;
}

// The biggest button is the screen's main action (play, go); ties go to the first in template order, so a
// yes/no question starts on "no".
engine::Button* Default(const std::vector<engine::Button*>& buttons) {
    // A button must beat bestArea by more than 1, so one without area is not chosen: 0 > -1 + 1 is
    // false. The result is null for an empty list or when no button has a size.
    engine::Button* best = nullptr;
    float bestArea = -1;
    for (engine::Button* b : buttons) {
        engine::Rect r = b->rect()->canvasRect();
        // After a 200 x 80 button (area 16000), a later one of 16000.5 does not take over, but one
        // of 16002 does.
        if (r.width * r.height > bestArea + 1.0f) best = b, bestArea = r.width * r.height;
    }
    return best;
}

// A button without a rect counts as a point at the origin.
engine::Vector2 Centre(engine::Button* b) {
    engine::Rect r = b->rect() ? b->rect()->canvasRect() : engine::Rect{};
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
} // namespace

bool MenuNavigation::BackKeyDown() {
    return engine::Input::GetBackKeyDown() || engine::Input::GetButtonDown(BTN_BACK_PAD);
}

std::vector<engine::Button*> MenuNavigation::PressableButtons() {
    std::vector<engine::Button*> out;
    engine::GameObject* layer = TopLayer();
    if (!layer) return out;
    // Only buttons with a rect pass, which Default relies on when it reads the rect unchecked.
    for (engine::Button* b : layer->GetComponentsInChildren<engine::Button>())
        if (b->enabled() && b->IsInteractable() && b->rect()) out.push_back(b);
    return out;
}

void MenuNavigation::Awake() {
    auto& input = engine::Input::System();
    struct Binding {
        const char* name;
        SDL_Scancode key, key2;
        SDL_GameControllerButton pad;
    };
    const Binding bindings[] = {
        {BTN_SUBMIT, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_CONTROLLER_BUTTON_A},
        {BTN_BACK_PAD, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_B},
        {BTN_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {BTN_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {BTN_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {BTN_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    for (const Binding& b : bindings) {
        // Clearing first keeps a repeated Awake from piling up bindings under the same name.
        input.ClearBindings(b.name);
        if (b.key != SDL_SCANCODE_UNKNOWN) input.BindKey(b.name, b.key);
        if (b.key2 != SDL_SCANCODE_UNKNOWN) input.BindKey(b.name, b.key2);
        input.BindPadButton(b.name, b.pad);
    }

    // The focus ring: its own canvas above every view and dialog.
    auto* root = engine::GameObject::Create("FocusCanvas", &gameObject().transform());
    root->AddComponent<engine::UIRect>()->SetFillParent();
    root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    auto* ring = engine::GameObject::Create("FocusRing", &root->transform());
    auto* r = ring->AddComponent<engine::UIRect>();
    // Anchors and pivot at the lower-left corner let PlaceRing use a button's canvas x and y
    // directly as the ring's position.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    auto* img = ring->AddComponent<engine::Image>();
    img->sprite = "sprites/ui/menu/focus_ring.svg";
    img->type = engine::Image::Type::SLICED;
    img->border = 28;
    // The ring lies above the button, so it must not catch the taps meant for it.
    img->raycastTarget = false;
    ring->SetActive(false);
    _ring = ring;
}

void MenuNavigation::Update() {
    engine::GameObject* layer = TopLayer();
    // A new top layer drops the old focus, so the layer starts on its default button.
    if (layer != _layer.Get()) {
        _layer = layer;
        _focused.Reset();
    }
    std::vector<engine::Button*> buttons = PressableButtons();
    engine::Button* focus = _focused.Get();
    // The focused button may have been disabled or hidden since the last frame; the default then
    // takes over.
    if (focus && std::find(buttons.begin(), buttons.end(), focus) == buttons.end()) focus = nullptr;
    if (!focus) focus = Default(buttons);
    _focused = focus;

    using engine::Input;
    // Positive y is up. Move reads _focused anew, so two directions pressed in one frame act one
    // after the other.
    if (Input::GetButtonDown(BTN_UP)) Move(0, 1, buttons);
    if (Input::GetButtonDown(BTN_DOWN)) Move(0, -1, buttons);
    if (Input::GetButtonDown(BTN_LEFT)) Move(-1, 0, buttons);
    if (Input::GetButtonDown(BTN_RIGHT)) Move(1, 0, buttons);
    // Submit comes after the moves, so it presses the button just moved to.
    if (Input::GetButtonDown(BTN_SUBMIT)) {
        if (engine::Button* b = _focused.Get()) b->Click();
    }
    PlaceRing();
}

// Picks the lowest score among the buttons in the direction (dx, dy). Going right, a button 200
// ahead and level scores 200, while one 100 ahead but 80 off the line scores 100 + 2 * 80 = 260,
// so the farther, level one wins. With none in that direction the focus stays; it does not wrap
// around.
void MenuNavigation::Move(float dx, float dy, const std::vector<engine::Button*>& buttons) {
    engine::Button* from = _focused.Get();
    if (!from) return;
    engine::Vector2 c = Centre(from);
    engine::Button* best = nullptr;
    float bestScore = 0;
    for (engine::Button* b : buttons) {
        if (b == from) continue;
        engine::Vector2 d = Centre(b) - c;
        float along = d.x * dx + d.y * dy;
        if (along <= 1.0f) continue; // not in that direction
        float across = std::fabs(d.x * dy - d.y * dx);
        float score = along + 2.0f * across; // prefer the button straight ahead
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (!best) return;
    _focused = best;
    // A focus that moved onto a tile scrolled out of its list brings the tile into view.
    for (engine::Transform* t = best->transform().parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject().GetComponent<engine::ScrollRect>()) {
            if (engine::UIRect* r = best->rect()) scroll->ScrollIntoView(*r);
            // Only the nearest enclosing list scrolls.
            break;
        }
}

void MenuNavigation::PlaceRing() {
    engine::GameObject* ring = _ring.Get();
    if (!ring) return;
    engine::Button* b = _focused.Get();
    bool show = b && engine::Input::lastDeviceKind() != engine::InputDeviceKind::TOUCH;
    ring->SetActive(show);
    if (!show || !b->rect()) return;
    engine::Rect r = b->rect()->canvasRect();
    constexpr float PAD = 14; // canvas units of ring outside the button
    auto* rr = ring->GetComponent<engine::UIRect>();
    // A 200 x 80 button at (100, 50) gets a 228 x 108 ring at (86, 36).
    rr->SetAnchoredPosition({r.x - PAD, r.y - PAD});
    rr->SetSizeDelta({r.width + 2 * PAD, r.height + 2 * PAD});
}

} // namespace vaeloria
