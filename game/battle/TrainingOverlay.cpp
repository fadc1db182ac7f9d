/*
 * Shows live fight data over the HUD and outlines the fighters' boxes in the world. Update settles
 * whether the pause page covers the overlay, then handles the toggle, and only when shown passes
 * the two fighters to Read, which fills the texts, the input strip and the combo count. Draw runs
 * separately, from a renderer pass that SetShown adds and removes. Both paths depend on _shown and
 * _covered, and the pass id in _pass must be given back on hiding or on destruction.
 */
#include "game/battle/TrainingOverlay.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/battle/BattleHud.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/StateID.h"
#include "game/fighter/look/FighterLook.h"

namespace vaeloria {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr Color ACCENT{1.0f, 0.965f, 0.0f, 1.0f};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color KI_TEXT{0.37f, 0.88f, 1.0f, 1.0f};
// Boxes under the HUD, over the world.
constexpr int BOX_PASS_ORDER = engine::RenderSystem::UI_PASS_ORDER - 10;

void Show(engine::Text* t, const std::string& text) {
    if (t && t->text() != text) t->SetText(text); // a new text is a new texture: only on a change
}

// The anchor doubles as the pivot, so pos is measured from the same corner or edge of parent and
// box. The backing takes no raycasts, which keeps it from catching taps meant for the game.
engine::GameObject* Backed(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pos,
                           Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* r = go->AddComponent<engine::UIRect>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    auto* img = go->AddComponent<engine::Image>();
    img->color = Color{0.02f, 0.03f, 0.07f, 0.7f};
    img->raycastTarget = false;
    return go;
}
} // namespace

const char* TrainingOverlay::StateLabel(int id) {
    // Indexed by the number of the StateID, so the names must stay in that enum's order. A name
    // too many does not compile, but a missing one would leave a null pointer at the end of the
    // table.
    static constexpr const char* NAMES[STATE_COUNT] = {
        "-",          "INTRO",     "IDLE",     "MOVE",     "BLOCK",         "COUNTER",
        "COUNTER 1",  "COUNTER 2", "CHARGE",   "POWER UP", "TRANSFORM",     "TELEPORT",
        "TELE ATK",   "COMBO 1",   "COMBO 2",  "COMBO 3",  "COMBO 4",       "STRONG START",
        "STRONG ATK", "KI BLAST",  "KI BEAM",  "SPECIAL",  "SPECIAL START", "SPECIAL 1",
        "SPECIAL 2",  "HIT",       "HIT HARD", "WIN",      "DOWN",          "DASH"};
    return id >= 0 && id < STATE_COUNT ? NAMES[id] : "?";
}

// Directions are joined directly and buttons with a plus: x 0.5 and y 0.5 with ATK give "UR+ATK",
// and ATK alone gives "ATK". A stick value of exactly 0.38 still counts as centred.
std::string TrainingOverlay::InputLabel(const ReplayInput& in) {
    std::string s;
    if (in.y > 0.38f) s += "U";
    if (in.y < -0.38f) s += "D";
    if (in.x < -0.38f) s += "L";
    if (in.x > 0.38f) s += "R";
    static constexpr std::pair<uint16_t, const char*> BUTTONS[] = {
        {ReplayInput::ATK, "ATK"},      {ReplayInput::KI, "KI"},         {ReplayInput::TELEPORT, "TEL"},
        {ReplayInput::COMBO, "CMB"},    {ReplayInput::TRANSFORM, "PWR"}, {ReplayInput::SPECIAL, "SPC"},
        {ReplayInput::PUSH_KI, "PUSH"}, {ReplayInput::BLOCK, "BLK"},     {ReplayInput::CHARGE, "CHG"}};
    for (auto [bit, name] : BUTTONS)
        if (in.buttons & bit) s += (s.empty() ? "" : "+") + std::string(name);
    return s.empty() ? "-" : s;
}

void TrainingOverlay::BindToggle(engine::InputSystem& input) {
    // Build binds again for each overlay, so the old bindings go first instead of piling up.
    input.ClearBindings(TOGGLE_BUTTON);
    input.BindKey(TOGGLE_BUTTON, SDL_SCANCODE_F1);
    input.BindPadButton(TOGGLE_BUTTON, SDL_CONTROLLER_BUTTON_BACK);
}

TrainingOverlay* TrainingOverlay::Build(engine::Transform& hud) {
    GameObject* root = GameObject::Create("TrainingOverlay", &hud);
    root->AddComponent<engine::UIRect>()->SetFillParent();
    auto* overlay = root->AddComponent<TrainingOverlay>();
    BindToggle(engine::Engine::Current().Service<engine::InputSystem>());
    engine::Transform& t = root->transform();

    // The toggle: under the pause button, clear of the fighter panels and of the thumbs.
    GameObject* toggle = BattleHud::MakeButton("BTN_TRAINING_OVERLAY", t, "INFO", {150, 110});
    auto* tr = toggle->GetComponent<engine::UIRect>();
    tr->SetAnchors({0.5f, 1}, {0.5f, 1});
    tr->SetPivot({0.5f, 1});
    tr->SetAnchoredPosition({0, -160});
    overlay->_toggle = toggle;
    // The handler holds a Ref and tests it, so a click arriving after the overlay is gone does
    // nothing.
    engine::Ref<TrainingOverlay> self(overlay);
    toggle->GetComponent<engine::Button>()->onClick.Subscribe([self] {
        if (self) self->Toggle();
    });

    GameObject* panel = GameObject::Create("panel", &t);
    panel->AddComponent<engine::UIRect>()->SetFillParent();
    overlay->_panel = panel;
    engine::Transform& p = panel->transform();
    // Under each fighter's HUD panel: its state, HP and ki; the player's last combo under its own.
    for (int side = 0; side < 2; ++side) {
        // Both boxes sit 24 units in from their own screen edge, which is why the right one's x
        // offset is negative.
        Vector2 anchor{side == 0 ? 0.0f : 1.0f, 1};
        // The player's box is taller to hold the combo line: 8 + 88 for the info and 44 + 8 for
        // the combo take 148 of its 150 units.
        GameObject* box = Backed(side == 0 ? "P1" : "P2", p, anchor, {side == 0 ? 24.0f : -24.0f, -214},
                                 {520, side == 0 ? 150.0f : 104.0f});
        engine::Text* text = BattleHud::MakeLabel("TXT_INFO", box->transform(), BattleHud::NUMBER_FONT, 34,
                                                  WHITE, {0.5f, 1}, {0, -8}, {490, 88}, true);
        text->SetWordWrap(true);
        (side == 0 ? overlay->_p1Text : overlay->_p2Text) = text;
        if (side == 0)
            overlay->_comboText = BattleHud::MakeLabel("TXT_COMBO", box->transform(), BattleHud::NUMBER_FONT,
                                                       34, KI_TEXT, {0.5f, 0}, {0, 8}, {490, 44}, true);
    }
    // The timeline under the fighters' boxes: the frame counter, then the player's inputs, newest on
    // the right.
    constexpr float SLOT = 118;
    // Ten slots, one for the frame counter and nine for inputs, make 10 * 118 + 16 = 1196 units.
    // The last input starts at 8 + 9 * 118 = 1070 and is 114 wide, so it ends at 1184.
    GameObject* strip = Backed("strip", p, {0.5f, 1}, {0, -378}, {float(STRIP_LENGTH + 1) * SLOT + 16, 80});
    overlay->_frameText = BattleHud::MakeLabel("TXT_FRAME", strip->transform(), BattleHud::NUMBER_FONT, 26,
                                               ACCENT, {0, 0.5f}, {8, 0}, {SLOT - 4, 76}, false);
    overlay->_frameText->SetWordWrap(true);
    for (int i = 0; i < STRIP_LENGTH; ++i) {
        engine::Text* l = BattleHud::MakeLabel("TXT_INPUT", strip->transform(), BattleHud::NUMBER_FONT, 26,
                                               i + 1 == STRIP_LENGTH ? ACCENT : WHITE, {0, 0.5f},
                                               {8.0f + float(i + 1) * SLOT, 0}, {SLOT - 4, 76}, false);
        l->SetWordWrap(true);
        overlay->_strip[size_t(i)] = l;
    }
    // Matches the initial _shown of false. SetShown returns early when nothing changes, so it
    // would not hide the panel by itself.
    panel->SetActive(false);
    return overlay;
}

void TrainingOverlay::SetShown(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    // Being shown under the pause page only records the wish; Update activates the panel when the
    // page goes.
    if (GameObject* p = _panel.Get()) p->SetActive(shown && !_covered);
    auto* render = engine::Engine::Current().TryService<engine::RenderSystem>();
    if (shown && render) {
        engine::Ref<TrainingOverlay> self(this);
        // The renderer keeps this callback, so it holds a Ref and not a bare this.
        _pass = render->AddPass(BOX_PASS_ORDER, [self](engine::Painter& painter) {
            if (self) self->Draw(painter);
        });
    } else if (!shown && _pass && render) {
        render->RemovePass(_pass);
        _pass = 0;
    }
    // What was read while hidden is stale: start the strip and the combo afresh.
    _inputCount = 0;
    _haveInput = false;
    // -1 means there is no baseline: the next Read only stores the opponent's counters, and hits
    // landed while hidden are not taken for a new combo. _combo is left alone, so the last
    // finished result stays on display.
    _lastHits = -1;
    _running = {};
}

void TrainingOverlay::OnDestroy() {
    // An overlay destroyed while shown still owns its pass. The renderer is looked up with
    // TryService and tested, so teardown also works without one.
    if (_pass)
        if (auto* render = engine::Engine::Current().TryService<engine::RenderSystem>())
            render->RemovePass(_pass);
    _pass = 0;
}

void TrainingOverlay::Update() {
    // The pause page covers the fight: its numbers and button go away with the rest of the HUD.
    const InGameGUI* gui = InGameGUI::Live();
    const bool covered = gui && gui->paused;
    if (covered != _covered) {
        _covered = covered;
        if (GameObject* t = _toggle.Get()) t->SetActive(!covered);
        if (GameObject* p = _panel.Get()) p->SetActive(_shown && !covered);
    }
    // Leaving before the toggle is read means a press under the pause page changes nothing.
    if (covered) return;
    if (engine::Input::GetButtonDown(TOGGLE_BUTTON)) Toggle();
    if (!_shown) return;
    InGameManager* m = InGameManager::Live();
    if (m) Read(m->playerP1.Get(), m->npcP2.Get());
}

// Runs once per Update while shown, so the frame counts in the strip are counts of these calls.
// Either fighter may be null: its info then reads "-" and the part that depends on it is skipped.
void TrainingOverlay::Read(BaseCharacter* p1, BaseCharacter* p2) {
    auto info = [](BaseCharacter* f) {
        if (!f) return std::string("-");
        char b[160];
        std::snprintf(b, sizeof b, "%s\nHP %d / %d   KI %.0f / %.0f", StateLabel(int(f->currentStateID())),
                      f->HP(), int(f->maxHP.Get()), double(f->KI()), double(f->maxKI.Get()));
        return std::string(b);
    };
    Show(_p1Text.Get(), info(p1));
    Show(_p2Text.Get(), info(p2));
    Show(_frameText.Get(), "FRAME\n" + std::to_string(engine::Time::frameCount));

    // The player's sampled controls: a new strip entry on each change, else the current one counts on.
    if (auto* player = dynamic_cast<PlayerControl*>(p1); player && player->inputCtr) {
        const InputManager& in = *player->inputCtr;
        ReplayInput now{in.moveX, in.moveY, 0};
        // These pairs must agree with the table in InputLabel: a control missing here never sets
        // its bit, and one missing there has its bit set but no name in the strip.
        const std::pair<bool, uint16_t> flags[] = {{in.attack, ReplayInput::ATK},
                                                   {in.ki, ReplayInput::KI},
                                                   {in.teleport, ReplayInput::TELEPORT},
                                                   {in.combo, ReplayInput::COMBO},
                                                   {in.transformPress, ReplayInput::TRANSFORM},
                                                   {in.specialPress, ReplayInput::SPECIAL},
                                                   {in.pushki, ReplayInput::PUSH_KI},
                                                   {in.blockHold, ReplayInput::BLOCK},
                                                   {in.charge, ReplayInput::CHARGE}};
        for (auto [on, bit] : flags)
            if (on) now.buttons |= bit;
        if (!_haveInput || !(now == _lastInput)) {
            if (_inputCount == STRIP_LENGTH) {
                // A full strip drops its oldest entry: entries 1 to 8 move to 0 to 7, the count
                // falls to 8, and the new input goes into index 8.
                for (int i = 1; i < STRIP_LENGTH; ++i)
                    _inputs[size_t(i - 1)] = _inputs[size_t(i)];
                --_inputCount;
            }
            _inputs[size_t(_inputCount++)] = {now, 1};
            _lastInput = now;
            _haveInput = true;
        } else {
            // _haveInput is set only after an entry is stored and is cleared together with
            // _inputCount, so there is at least one entry here.
            ++_inputs[size_t(_inputCount - 1)].frames;
        }
        ShowStrip();
    }

    // The player's combo on the opponent (training keeps its health, so the hits are counted): hits while
    // it still reels, or within the gap, add up.
    if (auto* victim = dynamic_cast<FighterControl*>(p2)) {
        if (_lastHits >= 0 && victim->hitsTaken > _lastHits) {
            int64_t now = engine::Time::frameCount;
            StateID s = victim->currentStateID();
            bool reeling = s == StateID::HIT_NORMAL_STATE || s == StateID::HIT_HARD_STATE;
            // With hits at frames 100 and 125 the gap of 25 joins them. A hit at 160 is 35 later
            // and starts a new combo, unless the victim is in one of the two hit states at this
            // read. A gap of exactly 30 still joins.
            if (_running.hits == 0 || (now - _lastHitFrame > COMBO_GAP_FRAMES && !reeling)) _running = {};
            // Adding the difference counts several hits landed between two reads: from 4 to 6 adds
            // 2.
            _running.hits += victim->hitsTaken - _lastHits;
            _running.damage += victim->damageTaken - _lastDamage;
            _lastHitFrame = now;
            // The copy keeps the result on screen until the next hit, whatever happens to
            // _running.
            _combo = _running;
        }
        // Stored on every read, even without a hit, so a counter that has gone down simply becomes
        // the new baseline.
        _lastHits = victim->hitsTaken;
        _lastDamage = victim->damageTaken;
    }
    Show(_comboText.Get(), _combo.hits == 0 ? "LAST COMBO -"
                                            : "LAST COMBO " + std::to_string(_combo.hits) +
                                                  (_combo.hits == 1 ? " HIT  " : " HITS  ") +
                                                  std::to_string(_combo.damage) + " DMG");
}

void TrainingOverlay::ShowStrip() {
    // Right-aligned: the newest entry always in the last slot, older ones to its left.
    int offset = STRIP_LENGTH - _inputCount;
    for (int i = 0; i < STRIP_LENGTH; ++i) {
        int k = i - offset;
        std::string text =
            k < 0 ? ""
                  : InputLabel(_inputs[size_t(k)].input) + "\n" + std::to_string(_inputs[size_t(k)].frames);
        Show(_strip[size_t(i)].Get(), text);
    }
}

void TrainingOverlay::Draw(engine::Painter& painter) {
    const engine::Camera* camera = engine::Camera::main();
    InGameManager* m = InGameManager::Live();
    // The pass stays registered under the pause page, so the boxes have to be held back here.
    if (!camera || !m || _covered) return;
    BaseCharacter* p1 = m->playerP1.Get();
    BaseCharacter* p2 = m->npcP2.Get();
    DrawColliderOutlines(
        painter, *camera, 3.0f,
        [p1, p2](const engine::BoxCollider2D& c) {
            // The search goes up through the parents, so a box on a child object counts as its
            // fighter's. The owner is tested for null first; otherwise a collider without a
            // fighter would match an empty p1 or p2.
            BaseCharacter* owner = c.gameObject().GetComponentInParent<BaseCharacter>();
            return owner && (owner == p1 || owner == p2);
        },
        false);
}

} // namespace vaeloria
