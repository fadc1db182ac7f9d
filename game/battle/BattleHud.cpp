/*
 * Builds the whole battle HUD in code and returns the InGameGUI that runs it. Build makes the
 * canvas root, then adds the blur, the top bar with both fighter panels, the pause button, the
 * banners and the warning, storing each in a field of InGameGUI or Hub as it goes. Small helpers
 * create a node, then put an image or text on it. Banners, knock-out art, warning and blur start
 * inactive. MakeButton and MakeLabel give other code widgets in the same style.
 */
#include "game/battle/BattleHud.h"

#include "game/battle/HudPanelFit.h"

#include "engine/widgets/BlurPanel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/battle/Hub.h"
#include "game/battle/HudTween.h"
#include "game/battle/InGameGUI.h"

namespace vaeloria {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextStyle;
using engine::Transform;
using engine::UIRect;
using engine::Vector2;

namespace {
constexpr Color ACCENT{1.0f, 0.965f, 0.0f, 1.0f}; // #FFF600
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color KI_TEXT{0.37f, 0.88f, 1.0f, 1.0f};
constexpr Color BAR_BACK{0.02f, 0.03f, 0.07f, 0.75f};
const char* const HUD = "sprites/hud/";

std::string Art(const char* file) {
    return std::string(HUD) + file;
}

// A UI node: anchored at `anchor` (min = max), pivot, position and size in canvas units.
GameObject* Node(const char* name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                 Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* r = go->AddComponent<UIRect>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    return go;
}

// Stretches over the parent, where the size delta is added to the parent's size; the inset is
// therefore doubled and negated to cover both sides. An inset of 9 in the 142-unit avatar frame
// leaves 124.
GameObject* Fill(const char* name, Transform& parent, Vector2 inset = {0, 0}) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* r = go->AddComponent<UIRect>();
    r->SetFillParent();
    r->SetSizeDelta({-inset.x * 2, -inset.y * 2});
    return go;
}

Image* AddImage(GameObject* go, const std::string& sprite, Color color = WHITE) {
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    // Off by default so that decoration does not take touches meant for a button. Whoever builds a
    // button must turn it back on for the image that is to be hit.
    img->raycastTarget = false;
    return img;
}

Text* AddText(GameObject* go, const char* font, float size, Color color, TextStyle::Align align,
              float outline, const char* text = "") {
    auto* t = go->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(align, TextStyle::VAlign::MIDDLE);
    t->SetOutline(outline);
    t->SetWordWrap(false);
    // With rich text off, a fighter name containing markup characters is shown as it is written.
    t->SetRichText(false);
    t->SetText(text);
    t->raycastTarget = false;
    return t;
}

// One fighter panel. `left` is player 1's, hanging from the top-left corner; player 2's mirrors it.
Hub* BuildHub(const char* name, Transform& bar, bool left) {
    // Horizontal offsets below are written for the left panel and multiplied by this. Anchor and
    // pivot move to the right corner together, so 24 units in from the left edge becomes 24 units
    // in from the right.
    const float side = left ? 1.0f : -1.0f;
    const Vector2 corner{left ? 0.0f : 1.0f, 1.0f};
    const Vector2 pivot{left ? 0.0f : 1.0f, 1.0f};
    GameObject* root = Node(name, bar, corner, pivot, {24 * side, -20}, {860, 170});
    Transform& t = root->transform();
    auto* hub = root->AddComponent<Hub>();

    AddImage(Fill("panel", t), Art(left ? "panel_left.svg" : "panel_right.svg"));

    GameObject* frame =
        Node("avatarFrame", t, {corner.x, 0.5f}, {pivot.x, 0.5f}, {14 * side, -4}, {142, 142});
    AddImage(frame, Art("avatar_frame.svg"));
    Image* avatar = AddImage(Fill("IMG_AVATAR", frame->transform(), {9, 9}), "");
    avatar->preserveAspect = true;
    avatar->spriteAspect = 1.0f;
    hub->IMG_AVATAR = avatar;

    hub->TXT_NAME =
        AddText(Node("TXT_NAME", t, corner, pivot, {174 * side, -14}, {560, 54}), BattleHud::HEADING_FONT, 52,
                WHITE, left ? TextStyle::Align::LEFT : TextStyle::Align::RIGHT, 3);

    // The avatar frame covers 14 to 156 units from the outer edge, so starting at 174 leaves a gap
    // of 18. The bar ends at 774, inside the panel's 860.
    GameObject* hpBack = Node("hpBar", t, corner, pivot, {174 * side, -72}, {600, 40});
    AddImage(hpBack, "", BAR_BACK);
    Image* lost = AddImage(Fill("IMG_HP_LOST", hpBack->transform()), Art("bar_lost.svg"),
                           Color{1.0f, 0.32f, 0.2f, 0.95f});
    lost->type = Image::Type::FILLED;
    lost->fillMethod = engine::FillMethod::HORIZONTAL;
    // The same origin and area as IMG_HP, so equal fill amounts end at the same place on both
    // bars.
    lost->fillOrigin = left ? 0 : 1;
    hub->IMG_HP_LOST = lost;
    Image* hp = AddImage(Fill("IMG_HP", hpBack->transform()), Art("bar_hp.svg"));
    hp->type = Image::Type::FILLED;
    hp->fillMethod = engine::FillMethod::HORIZONTAL;
    hp->fillOrigin = left ? 0 : 1; // both bars drain towards the screen's centre
    hub->IMG_HP = hp;
    hub->TXT_HP = AddText(Fill("TXT_HP", hpBack->transform(), {12, 0}), BattleHud::NUMBER_FONT, 30, WHITE,
                          left ? TextStyle::Align::RIGHT : TextStyle::Align::LEFT, 3);

    GameObject* kiBack = Node("kiBar", t, corner, pivot, {174 * side, -124}, {440, 22});
    AddImage(kiBack, "", BAR_BACK);
    Image* ki = AddImage(Fill("IMG_KI", kiBack->transform()), Art("bar_ki.svg"));
    ki->type = Image::Type::FILLED;
    ki->fillMethod = engine::FillMethod::HORIZONTAL;
    ki->fillOrigin = left ? 0 : 1;
    hub->IMG_KI = ki;
    // The ki bar ends at 174 + 440 = 614, so the number starts 12 units after it and its box ends
    // at 776.
    hub->TXT_KI =
        AddText(Node("TXT_KI", t, corner, pivot, {626 * side, -114}, {150, 42}), BattleHud::NUMBER_FONT, 32,
                KI_TEXT, left ? TextStyle::Align::LEFT : TextStyle::Align::RIGHT, 3);

    // The setters come last, when the hub's images and texts have been assigned, and start the
    // panel with no name and zero values.
    hub->SetName("");
    hub->SetHp(0, 0);
    hub->SetKi(0, 0);
    return hub;
}

// A banner across the screen centre with a heading; hidden until its routine plays it.
HudTween* BuildBanner(const char* name, Transform& parent, const char* label, Color color, float fontSize,
                      Vector2 offset) {
    GameObject* go = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, {1400, 260});
    AddImage(go, Art("banner.svg"));
    AddText(Fill("label", go->transform(), {0, 0}), BattleHud::HEADING_FONT, fontSize, color,
            TextStyle::Align::CENTER, 7, label);
    // These are the values the banner comes in from: about a third of its size and fully
    // transparent, with OUT_BACK overshooting the final size a little before settling.
    auto* tween = go->AddComponent<HudTween>();
    tween->duration = InGameGUI::BANNER_HALF_SECONDS;
    tween->ease = engine::Ease::OUT_BACK;
    tween->fromScale = 0.35f;
    tween->fromAlpha = 0.0f;
    go->SetActive(false);
    return tween;
}
} // namespace

GameObject* BattleHud::MakeButton(const char* name, Transform& parent, const char* label, Vector2 size) {
    // Raises only the height: a request for 300 by 80 becomes 300 by 110.
    if (size.y < 110) size.y = 110; // thumbs, not mouse pointers
    // Sits at the parent's bottom-left corner with no offset, so the caller has to position it.
    GameObject* go = Node(name, parent, {0, 0}, {0, 0}, {0, 0}, size);
    AddImage(go, "", ACCENT);
    // Inset by 4 units over the accent-coloured image, which stays visible as a border around the
    // dark plate.
    Image* plate = AddImage(Fill("plate", go->transform(), {4, 4}), "", Color{0.04f, 0.05f, 0.1f, 0.9f});
    (void)plate;
    // The hit area is the root's full-size image, on the same object as the Button. Plate and
    // label stay out of hit testing.
    go->GetComponent<Image>()->raycastTarget = true;
    go->AddComponent<engine::Button>();
    AddText(Fill("label", go->transform(), {10, 0}), HEADING_FONT, 44, ACCENT, TextStyle::Align::CENTER, 0,
            label);
    return go;
}

// The anchor is also the pivot, so a label anchored at {1, 1} hangs by its own top-right corner
// and `pos` is the offset between the two corners.
Text* BattleHud::MakeLabel(const char* name, Transform& parent, const char* font, float size, Color color,
                           Vector2 anchor, Vector2 pos, Vector2 box, bool left) {
    return AddText(Node(name, parent, anchor, anchor, pos, box), font, size, color,
                   left ? TextStyle::Align::LEFT : TextStyle::Align::CENTER, 3);
}

InGameGUI* BattleHud::Build(Transform* parent) {
    GameObject* root = GameObject::Create("InGameGUI", parent);
    root->AddComponent<UIRect>()->SetFillParent();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    // Sized by the screen's height: the panels keep their share of it on every shape, and the camera's
    // safe band (CameraControl::SAFE_TOP) relies on that.
    canvas->matchWidthOrHeight = 1;
    auto* gui = root->AddComponent<InGameGUI>();
    Transform& t = root->transform();

    GameObject* blur = Fill("Blur", t);
    blur->AddComponent<engine::BlurPanel>();
    blur->SetActive(false);
    gui->Blur = blur;

    GameObject* bar = GameObject::Create("top_bar", &t);
    auto* barRect = bar->AddComponent<UIRect>();
    // Anchored to both top corners, so a width delta of 0 means the full canvas width. The panels
    // start 20 units down and are 170 high, so they end at 190 of the bar's 210.
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({0, 210});
    gui->p1Hub = BuildHub("P1", bar->transform(), true);
    gui->p2Hub = BuildHub("P2", bar->transform(), false);
    // Takes references to both panels, so it has to be set up after the two BuildHub calls.
    auto* fit = root->AddComponent<HudPanelFit>();
    fit->canvas = engine::Ref<engine::Canvas>(canvas);
    fit->left = engine::Ref<Transform>(&gui->p1Hub->transform());
    fit->right = engine::Ref<Transform>(&gui->p2Hub->transform());
    auto* barTween = bar->AddComponent<HudTween>();
    barTween->duration = 0.45f;
    barTween->ease = engine::Ease::OUT_CUBIC;
    // 240 is more than the bar's height of 210, so the slide starts with the bar wholly above the
    // screen edge.
    barTween->fromOffset = {0, 240};
    barTween->fromAlpha = 0.0f;
    gui->top_bar = barTween;
    gui->showTopbar(false, false); // hidden through loading; the camera shows it once it frames the fighters

    GameObject* pause = Node("pauseBtn", t, {0.5f, 1}, {0.5f, 1}, {0, -28}, {120, 120});
    AddImage(pause, Art("pause.svg"))->raycastTarget = true;
    auto* pauseButton = pause->AddComponent<engine::Button>();
    // The click handler holds a Ref and tests it, so a click that arrives after the GUI is
    // destroyed does nothing.
    engine::Ref<InGameGUI> self(gui);
    pauseButton->onClick.Subscribe([self] {
        if (self) self->OnPause();
    });
    gui->pauseBtn = pause;
    gui->ActivePause(false);

    HudTween* endFight =
        BuildBanner("end_fight", t, "FINISH!", Color{1.0f, 0.42f, 0.24f, 1.0f}, 150, {0, 60});
    // Shrinks plate and label together, from 1400 by 260 to 1120 by 208.
    endFight->gameObject().transform().localScale = {0.8f, 0.8f, 1};
    gui->end_fight = &endFight->gameObject();
    gui->readyImg = BuildBanner("readyImg", t, "READY", WHITE, 200, {0, 40});
    gui->fightImg = BuildBanner("fightImg", t, "FIGHT!", ACCENT, 220, {0, 40});

    // Built without a HudTween, unlike the banners; InGameGUI receives its plain transform.
    GameObject* ko = Node("ko", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 520});
    AddImage(ko, Art("ko_burst.svg"));
    AddText(Fill("label", ko->transform()), HEADING_FONT, 280, ACCENT, TextStyle::Align::CENTER, 9, "K.O.");
    ko->SetActive(false);
    gui->ko = &ko->transform();

    GameObject* warning = Node("warning_obj", t, {0.5f, 1}, {0.5f, 1}, {0, -212},
                               {640, 110}); // under the top bar, clear of the controls
    AddImage(warning, Art("warning.svg"));
    // Starts 130 units in, leaving the left of the art uncovered, and ends at 620 of the 640
    // available.
    GameObject* warningLabel = Node("label", warning->transform(), {0, 0.5f}, {0, 0.5f}, {130, 0}, {490, 90});
    AddText(warningLabel, HEADING_FONT, 64, WHITE, TextStyle::Align::LEFT, 3, "NOT ENOUGH KI");
    auto* warningTween = warning->AddComponent<HudTween>();
    warningTween->duration = 0.25f;
    warningTween->ease = engine::Ease::OUT_BACK;
    warningTween->fromScale = 0.8f;
    warningTween->fromAlpha = 0.0f;
    warning->SetActive(false);
    gui->warning_obj = warningTween;
    return gui;
}

} // namespace vaeloria
