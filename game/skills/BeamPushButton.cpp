#include "game/skills/BeamPushButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

namespace {
// Every push button alive, so a beam can hide them without a scene search.
std::vector<BeamPushButton*>& Live() {
    static std::vector<BeamPushButton*> live;
    return live;
}
} // namespace

BeamPushButton::BeamPushButton() {
    Live().push_back(this);
}

BeamPushButton::~BeamPushButton() {
    std::erase(Live(), this);
}

void BeamPushButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) _subscription = b->onClick.Subscribe([this] { OnTap(); });
    _restScale = transform().localScale;
}

void BeamPushButton::OnDestroy() {
    if (engine::Button* b = button.Get(); b && _subscription) b->onClick.Unsubscribe(_subscription);
    _subscription = 0;
    if (_release) engine::Input::System().SetScriptedButton(PUSH_BUTTON, false);
    _release = false;
}

void BeamPushButton::OnTap() {
    ++_taps;
    engine::Input::System().SetScriptedButton(PUSH_BUTTON, true);
    _release = true;
}

void BeamPushButton::Update() {
    if (_release) {
        // Down for the one frame after the tap, up again in time for the next tap.
        engine::Input::System().SetScriptedButton(PUSH_BUTTON, false);
        _release = false;
    }
    _phase += engine::Time::deltaTime * pulseRate;
    if (_phase > 1) _phase -= std::floor(_phase);
    const float s = 1 + pulseScale * 0.5f * (1 - std::cos(_phase * 2 * engine::PI));
    transform().localScale = {_restScale.x * s, _restScale.y * s, _restScale.z};
}

BeamPushButton* BeamPushButton::Build(engine::Transform& uiParent) {
    auto* node = engine::GameObject::Create("BTN_PUSH_KI", &uiParent);
    node->layer = engine::LayerMask::UI;
    auto* rect = node->AddComponent<engine::UIRect>();
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetAnchoredPosition({-170, 300});
    rect->SetSizeDelta({210, 210});
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = "sprites/ui/beam_push_button.svg";
    image->spriteAspect = 1;
    auto* widget = node->AddComponent<engine::Button>();
    widget->targetGraphic = image;
    auto* caption = engine::GameObject::Create("LBL_PUSH", &node->transform());
    caption->layer = engine::LayerMask::UI;
    auto* capRect = caption->AddComponent<engine::UIRect>();
    capRect->SetAnchors({0, 0}, {1, 0});
    capRect->SetPivot({0.5f, 1});
    capRect->SetAnchoredPosition({0, 6});
    capRect->SetSizeDelta({0, 60});
    auto* text = caption->AddComponent<engine::Text>();
    text->raycastTarget = false;
    text->SetFont("fonts/BebasNeue-Regular.otf");
    text->SetText("PUSH!");
    text->SetFontSize(46);
    text->SetOutline(3);
    text->SetAlignment(engine::TextStyle::Align::CENTER, engine::TextStyle::VAlign::MIDDLE);
    text->color = {1.0f, 0.96f, 0.82f, 1};
    auto* push = node->AddComponent<BeamPushButton>();
    push->button = widget;
    node->SetActive(false);
    return push;
}

void BeamPushButton::Show() {
    _phase = 0;
    gameObject().SetActive(true);
}

void BeamPushButton::Hide() {
    if (_release) engine::Input::System().SetScriptedButton(PUSH_BUTTON, false);
    _release = false;
    transform().localScale = _restScale;
    gameObject().SetActive(false);
}

bool BeamPushButton::IsShown() const {
    return gameObject().activeInHierarchy();
}

void BeamPushButton::HideAll() {
    for (BeamPushButton* b : Live())
        if (!b->IsDestroyRequested() && b->gameObject().activeSelf()) b->Hide();
}

} // namespace vaeloria
