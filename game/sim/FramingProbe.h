#pragma once
// Measures how a running battle reads on a phone screen of a given size: per frame of the fight, whether
// either fighter's body lies more than BODY_COVERED_LIMIT under the HUD (the fighter panels, the pause
// button) or under a touch button, and whether the two bodies stand inside each other (an overlap wider than
// OVERLAP_LIMIT of the narrower body; teleport arrivals excepted: a fighter teleporting or striking out of a
// teleport appears next to or through the other on purpose). Only frames of the fight count: from the
// fighters' release to the knock-out.
//
// A body is the screen rectangle of the fighter's hurt box ("BODY"), head to feet. Shares are sampled on a
// grid of SAMPLES_X x SAMPLES_Y points over the body; buttons are round, panels rectangular.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/sim/BattleSimulation.h"

namespace vaeloria {

struct FramingFigures {
    int64_t frames = 0;          // fight frames measured
    int64_t underHud = 0;        // frames with a body more than BODY_COVERED_LIMIT under a panel or a button
    int64_t overlapping = 0;     // frames with the bodies overlapping by more than OVERLAP_LIMIT
    int64_t teleportSkipped = 0; // frames left out of the overlap count: a teleport arrival
    double minBodyHeight = 1;    // smallest body height seen, as a share of the screen height
    double startBodyHeight = 1;  // the smaller body's height at the first frame of the fight, same share
    double hudShare() const { return frames ? double(underHud) / double(frames) : 0; }
    double overlapShare() const { return frames ? double(overlapping) / double(frames) : 0; }
    void Add(const FramingFigures& o);
    std::string ToJson() const;
};

class FramingProbe {
public:
    static constexpr float BODY_COVERED_LIMIT = 0.10f;
    static constexpr float OVERLAP_LIMIT = 0.30f;
    static constexpr int SAMPLES_X = 8, SAMPLES_Y = 16;

    explicit FramingProbe(engine::Vector2 screenPx) : _screen(screenPx) {}
    // Sizes the screen of the running engine (the UI and every camera) to this probe's screen. Call once
    // after each Step: cameras made during the step are sized before they are read.
    void Fit(engine::Engine& engine);
    // Measures the frame just stepped, when the fight is on.
    void Sample(engine::Engine& engine);
    const FramingFigures& figures() const { return _figures; }

    // The standard measure: `battles` autopilot-versus-bot battles at level 8 of the eight free fighters
    // in turn (each against the one three places on), on the six stages in turn, seeds seed, seed+1, ...;
    // deterministic, so the figures are exact for a given build and data.
    static FramingFigures MeasureBattles(int battles, engine::Vector2 screenPx, uint64_t seed = 1);

private:
    engine::Vector2 _screen;
    FramingFigures _figures;
};

} // namespace vaeloria
