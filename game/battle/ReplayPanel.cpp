/*
 * Builds the playback controls and keeps the state behind them: a speed, a pause flag and a count
 * of requested steps. The buttons write that state through static methods, and TakeSteps turns it
 * into a number of engine steps per call. LateUpdate only reads it back into the labels, so a
 * change made by any caller shows up too. Because the state is static it outlives a panel, and
 * Build therefore resets it.
 */
#include "game/battle/ReplayPanel.h"

#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/battle/BattleHud.h"
#include "game/data/Replay.h"

namespace vaeloria {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr Color ACCENT{1.0f, 0.965f, 0.0f, 1.0f};
constexpr Color DIM{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color MARK{1.0f, 0.3f, 0.25f, 1.0f};
} // namespace

void ReplayPanel::SetSpeed(int stepsPerTick) {
    // Other values fall back to 1, so 3 gives 1X. Choosing a speed also resumes play.
    _speed = stepsPerTick == 2 || stepsPerTick == 4 ? stepsPerTick : 1;
    _paused = false;
}

void ReplayPanel::TogglePause() {
    _paused = !_paused;
    // Steps still waiting from an earlier pause are dropped, or they would run as soon as the next
    // pause began.
    _stepsAsked = 0;
}

void ReplayPanel::StepOnce() {
    if (!_paused) {
        _paused = true; // a step from playing stops on the next frame
        _stepsAsked = 0;
    }
    // Requests add up: three presses before the next TakeSteps leave three steps waiting.
    ++_stepsAsked;
}

int ReplayPanel::TakeSteps() {
    if (!_paused) return _speed;
    // At most one waiting step is handed out per call, so three requests return 1, 1, 1 and then
    // 0.
    int n = _stepsAsked > 0 ? 1 : 0;
    _stepsAsked -= n;
    return n;
}

void ReplayPanel::ResetPlayback() {
    _speed = 1;
    _paused = false;
    _stepsAsked = 0;
}

ReplayPanel* ReplayPanel::Build(engine::Transform& hud) {
    GameObject* root = GameObject::Create("ReplayPanel", &hud);
    root->AddComponent<engine::UIRect>()->SetFillParent();
    auto* panel = root->AddComponent<ReplayPanel>();
    engine::Transform& t = root->transform();

    // The mark: below the pause button, where the fight's banners never sit.
    GameObject* mark = GameObject::Create("replayMark", &t);
    auto* markRect = mark->AddComponent<engine::UIRect>();
    markRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    markRect->SetPivot({0.5f, 1});
    markRect->SetAnchoredPosition({0, -160});
    markRect->SetSizeDelta({300, 76});
    auto* markBack = mark->AddComponent<engine::Image>();
    markBack->color = Color{0.04f, 0.05f, 0.1f, 0.8f};
    markBack->raycastTarget = false;
    BattleHud::MakeLabel("label", mark->transform(), BattleHud::HEADING_FONT, 64, MARK, {0.5f, 0.5f}, {0, 0},
                         {300, 76}, false)
        ->SetText("REPLAY");
    panel->_frameLabel = BattleHud::MakeLabel("TXT_FRAME", t, BattleHud::NUMBER_FONT, 28, DIM, {0.5f, 1},
                                              {0, -250}, {400, 40}, false);

    // The controls: a row at the bottom centre, between the stick's side and the buttons'.
    struct Entry {
        const char* name;
        const char* label;
        void (*act)();
    };
    // The order matters: entry 0 supplies the pause label and entries 2 to 4 the speed labels, in
    // the order of LateUpdate's speeds. The widths below run parallel to it.
    const Entry entries[] = {{"BTN_REPLAY_PAUSE", "PAUSE", [] { TogglePause(); }},
                             {"BTN_REPLAY_STEP", "STEP", [] { StepOnce(); }},
                             {"BTN_REPLAY_1X", "1X", [] { SetSpeed(1); }},
                             {"BTN_REPLAY_2X", "2X", [] { SetSpeed(2); }},
                             {"BTN_REPLAY_4X", "4X", [] { SetSpeed(4); }}};
    const float width[] = {190, 160, 110, 110, 110};
    float total = 0;
    for (float w : width)
        total += w + 14;
    // The widths come to 680 and five gaps of 14 to 70, so the row starts at x = -375 and STEP
    // follows at -375 + 190 + 14 = -171.
    float x = -total / 2;
    int i = 0;
    for (const Entry& e : entries) {
        GameObject* b = BattleHud::MakeButton(e.name, t, e.label, {width[i], 96});
        auto* r = b->GetComponent<engine::UIRect>();
        r->SetAnchors({0.5f, 0}, {0.5f, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition({x, 28});
        x += width[i] + 14;
        b->GetComponent<engine::Button>()->onClick.Subscribe(e.act);
        engine::Text* label = b->GetComponentInChildren<engine::Text>();
        if (i == 0) panel->_pauseLabel = label;
        if (i >= 2) panel->_speedLabels[i - 2] = label;
        ++i;
    }
    ResetPlayback();
    return panel;
}

namespace {
void Show(engine::Text* t, const std::string& text) {
    if (t && t->text() != text) t->SetText(text); // a new text is a new texture: only on a change
}
} // namespace

void ReplayPanel::LateUpdate() {
    Show(_pauseLabel.Get(), _paused ? "PLAY" : "PAUSE");
    const int speeds[3] = {1, 2, 4};
    // While paused no speed is lit, though the chosen one is kept for the resume.
    for (int i = 0; i < 3; ++i)
        if (engine::Text* l = _speedLabels[i].Get())
            l->color = !_paused && _speed == speeds[i] ? ACCENT : DIM;
    const Replay* r = ReplayDeck::playback();
    std::string frame = "FRAME " + std::to_string(ReplayDeck::frameInBattle());
    // The total is added only when there is a playback, giving for example "FRAME 120 / 3600
    // 2X".
    if (r) frame += " / " + std::to_string(r->frames);
    if (_speed != 1 && !_paused) frame += "   " + std::to_string(_speed) + "X";
    Show(_frameLabel.Get(), frame);
}

} // namespace vaeloria
