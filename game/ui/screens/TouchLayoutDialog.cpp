#include "game/ui/screens/TouchLayoutDialog.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
constexpr const char* ICONS = "sprites/ui/controls/";
} // namespace

TouchLayoutDialog::TouchLayoutDialog() {
    Handle("OnSizeSmall", [this] { SetSize(0); });
    Handle("OnSizeMedium", [this] { SetSize(1); });
    Handle("OnSizeLarge", [this] { SetSize(2); });
    Handle("OnOpacityDown", [this] { StepOpacity(-1); });
    Handle("OnOpacityUp", [this] { StepOpacity(+1); });
    Handle("OnReset", [this] { OnReset(); });
    Handle("OnSave", [this] { OnSave(); });
    Handle("OnBack", [this] { OnBack(); });
}

const char* TouchLayoutDialog::Caption(std::string_view name) {
    static constexpr std::pair<const char*, const char*> CAPTIONS[] = {{TouchLayout::STICK, "MOVE STICK"},
                                                                       {"ATK", "ATTACK"},
                                                                       {"KI", "KI BLAST"},
                                                                       {"TELEPORT", "DASH"},
                                                                       {"BLOCK", "BLOCK"},
                                                                       {"CHARGE", "CHARGE"},
                                                                       {"SPECIAL", "SPECIAL"},
                                                                       {"COMBO", "COMBO"},
                                                                       {"TRANSFORM_POWER", "POWER UP"},
                                                                       {"PUSH_KI", "BEAM PUSH"}};
    for (const auto& [n, caption] : CAPTIONS)
        if (name == n) return caption;
    return "";
}

void TouchLayoutDialog::Awake() {
    layout = TouchLayout::Default();
    engine::UIRect* area = Controls.Get();
    if (!area) return;
    // The same pictures as the battle's panel, in the same corners; the stick at rest with its knob.
    for (int i = 0; i < TouchLayout::CONTROL_COUNT; ++i) {
        const TouchLayoutControl& c = layout.controls[i];
        auto* g = engine::GameObject::Create(c.name, &area->transform());
        auto* r = g->AddComponent<engine::UIRect>();
        r->SetAnchors(c.fromLeft ? engine::Vector2{0, 0} : engine::Vector2{1, 0},
                      c.fromLeft ? engine::Vector2{0, 0} : engine::Vector2{1, 0});
        auto* img = g->AddComponent<engine::Image>();
        img->sprite = std::string(ICONS) + c.icon;
        img->raycastTarget = true;
        if (c.fromLeft) {
            auto* k = engine::GameObject::Create("knob", &g->transform());
            auto* kr = k->AddComponent<engine::UIRect>();
            kr->SetAnchors({0.275f, 0.275f}, {0.725f, 0.725f}); // 0.9 of the radius, as in battle
            kr->SetSizeDelta({0, 0});
            auto* ki = k->AddComponent<engine::Image>();
            ki->sprite = std::string(ICONS) + "stick_knob.svg";
            ki->raycastTarget = false;
        }
        _shown[i] = {r, img};
    }
    // The frame draws over the controls.
    if (engine::UIRect* s = Selection.Get()) s->transform().SetAsLastSibling();
}

engine::Vector2 TouchLayoutDialog::canvasSize() const {
    const engine::Canvas* c = _canv.Get();
    return c ? c->canvasSize() : engine::Vector2{1920, TouchLayout::CANVAS_HEIGHT};
}

void TouchLayoutDialog::Setup(std::shared_ptr<DialogParams>) {
    layout = TouchLayout::Load(canvasSize());
    _dragPointer = -1;
    Select(1);
}

void TouchLayoutDialog::SetActiveDialog(bool isActive) {
    BaseDialog::SetActiveDialog(isActive);
    if (isActive == _listening || !engine::Engine::HasCurrent()) return;
    engine::InputSystem& input = engine::Input::System();
    if (isActive) {
        _downToken =
            input.onPointerDown.Subscribe([this](int id, engine::Vector2 px) { PointerDown(id, px); });
        _moveToken =
            input.onPointerMove.Subscribe([this](int id, engine::Vector2 px) { PointerMove(id, px); });
        _upToken = input.onPointerUp.Subscribe([this](int id, engine::Vector2) { PointerUp(id); });
    } else {
        input.onPointerDown.Unsubscribe(_downToken);
        input.onPointerMove.Unsubscribe(_moveToken);
        input.onPointerUp.Unsubscribe(_upToken);
        _dragPointer = -1;
    }
    _listening = isActive;
}

void TouchLayoutDialog::Select(int index) {
    if (index < 0 || index >= TouchLayout::CONTROL_COUNT) return;
    selected = index;
    Refresh();
}

void TouchLayoutDialog::MoveSelected(engine::Vector2 canvasCentre) {
    TouchLayoutControl& c = layout.controls[selected];
    engine::Vector2 size = canvasSize();
    c.centre = c.fromLeft ? canvasCentre : engine::Vector2{canvasCentre.x - size.x, canvasCentre.y};
    c.KeepOnScreen(size);
    Refresh();
}

void TouchLayoutDialog::SetSize(int size) {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    TouchLayoutControl& c = layout.controls[selected];
    c.size = std::clamp(size, 0, int(TouchLayout::SIZE_SCALES.size()) - 1);
    c.KeepOnScreen(canvasSize()); // a larger button near an edge moves in
    Refresh();
}

void TouchLayoutDialog::StepOpacity(int direction) {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    TouchLayoutControl& c = layout.controls[selected];
    // The nearest step to the stored value, then one along.
    int at = 0;
    for (int i = 0; i < int(OPACITY_STEPS.size()); ++i)
        if (std::fabs(OPACITY_STEPS[i] - c.opacity) < std::fabs(OPACITY_STEPS[at] - c.opacity)) at = i;
    at = std::clamp(at + direction, 0, int(OPACITY_STEPS.size()) - 1);
    c.opacity = OPACITY_STEPS[at];
    Refresh();
}

void TouchLayoutDialog::OnReset() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    layout = TouchLayout::Default();
    Refresh();
}

void TouchLayoutDialog::OnSave() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    layout.Store();
    DialogManager::Hide();
}

void TouchLayoutDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide();
}

void TouchLayoutDialog::Refresh() {
    for (int i = 0; i < TouchLayout::CONTROL_COUNT; ++i) {
        const TouchLayoutControl& c = layout.controls[i];
        engine::UIRect* r = _shown[i].rect.Get();
        engine::Image* img = _shown[i].image.Get();
        if (!r || !img) continue;
        r->SetAnchoredPosition(c.centre);
        r->SetSizeDelta({c.side(), c.side()});
        img->color = engine::Color{1, 1, 1, c.opacity};
    }
    const TouchLayoutControl& s = layout.controls[selected];
    if (engine::UIRect* frame = Selection.Get()) {
        engine::Vector2 size = canvasSize();
        engine::Rect rc = s.CanvasRect(size);
        frame->SetAnchors({0, 0}, {0, 0});
        frame->SetAnchoredPosition({rc.x + rc.width / 2, rc.y + rc.height / 2});
        frame->SetSizeDelta({rc.width + 28, rc.height + 28});
    }
    if (engine::Text* t = LBL_SELECTED.Get()) t->SetText(Caption(s.name));
    if (engine::Text* t = LBL_OPACITY.Get())
        t->SetText(std::to_string(int(std::lround(s.opacity * 100))) + "%");
    const engine::Ref<engine::GameObject>* sizes[] = {&BTN_SIZE_S, &BTN_SIZE_M, &BTN_SIZE_L};
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* b = sizes[i]->Get()) {
            auto* group = b->GetComponent<engine::CanvasGroup>();
            if (!group) group = b->AddComponent<engine::CanvasGroup>();
            group->alpha = i == s.size ? 1.0f : 0.45f; // the chosen size stands out
        }
}

void TouchLayoutDialog::PointerDown(int id, engine::Vector2 px) {
    if (_dragPointer >= 0 || DialogManager::I()->currentDialog.Get() != this) return;
    // Only a finger that lands on a control takes it: the toolbar's buttons keep theirs.
    engine::Graphic* hit = engine::Engine::Current().Service<engine::UISystem>().Raycast(px);
    for (int i = TouchLayout::CONTROL_COUNT - 1; i >= 0; --i) {
        engine::Image* img = _shown[i].image.Get();
        if (!img || hit != img) continue;
        Select(i);
        _dragPointer = id;
        const engine::Canvas* c = _canv.Get();
        engine::Vector2 at = c ? c->ScreenToCanvas(px) : px;
        engine::Rect rc = layout.controls[i].CanvasRect(canvasSize());
        _grab = at - engine::Vector2{rc.x + rc.width / 2, rc.y + rc.height / 2};
        PlayMenuSound(MenuSoundIndex::CHOOSE);
        return;
    }
}

void TouchLayoutDialog::PointerMove(int id, engine::Vector2 px) {
    if (id != _dragPointer) return;
    const engine::Canvas* c = _canv.Get();
    engine::Vector2 at = c ? c->ScreenToCanvas(px) : px;
    MoveSelected(at - _grab);
}

void TouchLayoutDialog::PointerUp(int id) {
    if (id == _dragPointer) _dragPointer = -1;
}

void TouchLayoutDialog::DeclareFields(engine::FieldBuilder<TouchLayoutDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("Controls", &TouchLayoutDialog::Controls)
        .Field("Selection", &TouchLayoutDialog::Selection)
        .Field("LBL_SELECTED", &TouchLayoutDialog::LBL_SELECTED)
        .Field("LBL_OPACITY", &TouchLayoutDialog::LBL_OPACITY)
        .Field("BTN_SIZE_S", &TouchLayoutDialog::BTN_SIZE_S)
        .Field("BTN_SIZE_M", &TouchLayoutDialog::BTN_SIZE_M)
        .Field("BTN_SIZE_L", &TouchLayoutDialog::BTN_SIZE_L);
}

} // namespace vaeloria
