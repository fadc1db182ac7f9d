/*
 * Turns running battles into framing figures. MeasureBattles plays the battles one by one, and
 * before each Step it calls Fit to size the screen and Sample to measure the current frame. Sample
 * projects both hurt boxes into screen pixels, gathers the visible HUD parts in a Cover and
 * updates the counts. Each battle has its own probe, whose figures are then merged into the total.
 */
#include "game/sim/FramingProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/TouchControls.h"

namespace vaeloria {

namespace {

// The eight fighters owned from the start.
constexpr int FREE_FIGHTERS[] = {11000000, 12000000, 13000000, 14000000,
                                 15000000, 16000000, 17000000, 18000000};
constexpr int STAGES = 6;
constexpr int LEVEL = 8;

// A fighter's hurt box on screen: its four corners (counter-clockwise from the bottom left of the box, so
// c[1]-c[0] runs across the body and c[3]-c[0] up it, tilted or not), its centre and its sides in pixels.
struct ScreenBody {
    engine::Vector2 c[4];
    engine::Vector2 centre;
    float width = 0, height = 0;
    float top = 0, bottom = 0; // screen y range of the corners (y down)
};

// Uses the first collider found on an object named "BODY". False when there is none, and Sample
// then leaves the whole frame uncounted.
bool BodyOnScreen(BaseCharacter& f, const engine::Camera& cam, ScreenBody& out) {
    for (auto* box : f.gameObject().GetComponentsInChildren<engine::BoxCollider2D>(false)) {
        if (box->gameObject().name != "BODY") continue;
        engine::Vector2 c[4];
        box->GetWorldCorners(c);
        out.centre = {0, 0};
        // Out-of-range starting values, so the first corner replaces both.
        out.top = 1e9f, out.bottom = -1e9f;
        for (int i = 0; i < 4; ++i) {
            engine::Vector3 s = cam.WorldToScreenPoint({c[i].x, c[i].y, 0});
            out.c[i] = {s.x, s.y};
            // A quarter of each of the four corners adds up to their average, the centre.
            out.centre = out.centre + out.c[i] * 0.25f;
            out.top = std::min(out.top, s.y), out.bottom = std::max(out.bottom, s.y);
        }
        // Measured along the box's own sides, so tilting the body does not change its width or
        // height.
        out.width = (out.c[1] - out.c[0]).Magnitude();
        out.height = (out.c[3] - out.c[0]).Magnitude();
        return true;
    }
    return false;
}

struct Cover {
    std::vector<engine::Rect> panels;  // rectangles
    std::vector<engine::Rect> buttons; // circles inscribed in these
    bool Covers(float x, float y) const {
        for (const engine::Rect& r : panels)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        for (const engine::Rect& r : buttons) {
            const float dx = x - (r.x + r.width / 2), dy = y - (r.y + r.height / 2);
            // Compares squared distances with the squared radius, (width / 2)², which avoids a
            // square root: a button 100 pixels wide covers points less than 50 from its centre.
            // Only the width counts, so the rectangle is taken to be square.
            if (dx * dx + dy * dy < r.width * r.width / 4) return true;
        }
        return false;
    }
    // Walks the box along its own sides and tests the middle of each grid cell, so the points stay
    // inside a tilted body. With 8 x 16 = 128 points, 13 covered ones give 0.102 and pass the 0.10
    // limit, while 12 give 0.094 and do not.
    float Share(const ScreenBody& body) const {
        int covered = 0;
        const engine::Vector2 across = body.c[1] - body.c[0], up = body.c[3] - body.c[0];
        for (int j = 0; j < FramingProbe::SAMPLES_Y; ++j)
            for (int i = 0; i < FramingProbe::SAMPLES_X; ++i) {
                const engine::Vector2 p = body.c[0] + across * ((i + 0.5f) / FramingProbe::SAMPLES_X) +
                                          up * ((j + 0.5f) / FramingProbe::SAMPLES_Y);
                if (Covers(p.x, p.y)) ++covered;
            }
        return float(covered) / float(FramingProbe::SAMPLES_X * FramingProbe::SAMPLES_Y);
    }
};

// Null, hidden or rectangle-less objects add nothing, so a switched-off control does not count as
// cover.
void AddIfShown(std::vector<engine::Rect>& to, const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    if (const auto* r = go->GetComponent<engine::UIRect>()) to.push_back(r->screenRect());
}

bool Teleporting(const BaseCharacter& f) {
    StateID s = f.currentStateID();
    return s == StateID::TELEPORT_STATE || s == StateID::TELEPORT_ATK_STATE;
}

} // namespace

// Counts add up while heights keep the smallest, so the merged startBodyHeight is the worst start
// of all the battles. A battle with no measured frame holds zeros and ones and changes nothing.
void FramingFigures::Add(const FramingFigures& o) {
    frames += o.frames;
    underHud += o.underHud;
    overlapping += o.overlapping;
    teleportSkipped += o.teleportSkipped;
    minBodyHeight = std::min(minBodyHeight, o.minBodyHeight);
    startBodyHeight = std::min(startBodyHeight, o.startBodyHeight);
}

std::string FramingFigures::ToJson() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\": %lld, \"under_hud\": %lld, \"hud_share\": %.4f, \"overlapping\": %lld, "
                  "\"overlap_share\": %.4f, \"teleport_frames\": %lld, \"min_body_height\": %.3f, "
                  "\"start_body_height\": %.3f}",
                  (long long)frames, (long long)underHud, hudShare(), (long long)overlapping, overlapShare(),
                  (long long)teleportSkipped, minBodyHeight, startBodyHeight);
    return buf;
}

void FramingProbe::Fit(engine::Engine& engine) {
    // The UI and the cameras must get the same size: Sample compares UI rectangles with projected
    // bodies in one pixel space.
    engine.Service<engine::UISystem>().SetScreenSize(int(_screen.x), int(_screen.y));
    for (engine::Camera* c : engine::Camera::All())
        c->SetPixelSize(_screen);
}

void FramingProbe::Sample(engine::Engine&) {
    InGameManager* m = InGameManager::Live();
    if (!m || !m->fightersReleased()) return;
    BaseCharacter* a = m->playerP1.Get();
    BaseCharacter* b = m->npcP2.Get();
    const engine::Camera* cam = engine::Camera::main();
    // Once a fighter is down nothing more is measured, so falling and lying bodies do not spoil
    // the figures.
    if (!a || !b || !cam || a->IsDead() || b->IsDead()) return;
    ScreenBody ra, rb;
    if (!BodyOnScreen(*a, *cam, ra) || !BodyOnScreen(*b, *cam, rb)) return;

    Cover cover;
    if (InGameGUI* gui = InGameGUI::I()) {
        if (Hub* h = gui->p1Hub.Get()) AddIfShown(cover.panels, &h->gameObject());
        if (Hub* h = gui->p2Hub.Get()) AddIfShown(cover.panels, &h->gameObject());
        AddIfShown(cover.panels, gui->pauseBtn.Get());
    }
    if (InputGUIHandle* handle = InputGUIHandle::I())
        if (auto* touch = handle->gameObject().GetComponent<TouchControls>())
            for (const TouchControls::Control& c : touch->controls)
                if (engine::UIRect* r = c.rect.Get())
                    if (r->gameObject().activeInHierarchy()) cover.buttons.push_back(r->screenRect());

    // Has to be tested before the count goes up, because zero frames is what marks the first
    // measured one.
    if (_figures.frames == 0)
        _figures.startBodyHeight = double(std::min(ra.height, rb.height)) / double(_screen.y);
    ++_figures.frames;
    _figures.minBodyHeight =
        std::min(_figures.minBodyHeight, double(std::min(ra.height, rb.height)) / double(_screen.y));
    // A frame counts once, even when both bodies are covered.
    if (cover.Share(ra) > BODY_COVERED_LIMIT || cover.Share(rb) > BODY_COVERED_LIMIT) ++_figures.underHud;

    // Overlap across: how far the two boxes, taken at their own widths round their centres, run into each
    // other (a tilted box is not widened by its tilt: the picture shows a leaning body, not a wider one).
    const float across = (ra.width + rb.width) / 2 - std::fabs(ra.centre.x - rb.centre.x);
    // With y running down, this is the lower edge of the shared band minus its upper edge; it is
    // positive only when the bodies share some height, so a fighter wholly above the other does
    // not overlap.
    const float upDown = std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top);
    // Widths 100 and 80 with centres 60 apart give across = 90 - 60 = 30, more than 0.30 * 80 =
    // 24, so the frame counts; 70 apart gives 20 and does not.
    if (across > OVERLAP_LIMIT * std::min(ra.width, rb.width) && upDown > 0) {
        if (Teleporting(*a) || Teleporting(*b))
            ++_figures.teleportSkipped;
        else
            ++_figures.overlapping;
    }
}

FramingFigures FramingProbe::MeasureBattles(int battles, engine::Vector2 screenPx, uint64_t seed) {
    FramingFigures total;
    constexpr int N = int(sizeof FREE_FIGHTERS / sizeof FREE_FIGHTERS[0]);
    for (int i = 0; i < battles; ++i) {
        BattleChoice choice;
        // Both indexes wrap round the list: battle 6 pits entry 6 against entry 1, as (6 + 3) % 8
        // = 1, and is back on stage 1.
        choice.p1 = FREE_FIGHTERS[i % N];
        choice.p2 = FREE_FIGHTERS[(i + 3) % N];
        choice.stage = 1 + i % STAGES;
        choice.autopilot = true;
        choice.npcLevel = LEVEL;
        choice.pilotLevel = LEVEL;
        BattleSimulation sim(choice, seed + uint64_t(i));
        // A new probe for each battle, so that each records its own starting height.
        FramingProbe probe(screenPx);
        // The loop ends as soon as Step returns false, so the frame that decides the battle is not
        // sampled.
        do {
            probe.Fit(sim.engine());
            probe.Sample(sim.engine());
        } while (sim.Step());
        total.Add(probe.figures());
    }
    return total;
}

} // namespace vaeloria
