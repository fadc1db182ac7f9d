#pragma once
// The lucky wheel's wheel: slices of Kroni drawn round a disc that spins under a fixed pointer at the top.
// A round picks the winning slice first (weighted by `weights`), then turns the wheel `turns` full times
// plus the way to that slice, easing out over `spinSeconds`; each slice passing the pointer ticks, the stop
// plays the win sound and pays the slice (LuckyReward).
//
// Angles are degrees, clockwise on screen; slice i spans [i, i + 1) * 360 / n measured clockwise from the
// top of the unturned wheel. The amounts are drawn upright at their slice's centre as the wheel turns.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Graphic.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectingManager;
class MiniGame_Controller;

class PrizeWheel : public engine::Graphic {
public:
    static void DeclareFields(engine::FieldBuilder<PrizeWheel>& fields);

    std::string sprite;         // the disc's art, slice 0 starting at the top
    std::vector<int> numb_item; // Kroni per slice
    std::vector<int> weights;   // chance of each slice (missing entries count 1)
    float spinSeconds = 4.5f;   // length of a spin
    int turns = 5;              // full turns before the last one
    float labelRadius = 0.68f;  // where the amounts sit, fraction of the radius
    float labelSize = 56.0f;    // canvas units
    std::string labelFont = "fonts/BebasNeue-Regular.otf";
    engine::Ref<engine::AudioSource> tickSound, winSound;
    engine::Ref<MiniGame_Controller> controller;
    engine::Ref<CollectingManager> itemEffect; // the coin burst of a payout
    float _TimeNewRound = 1.0f;                // seconds from a payout to the next round

    int id_result = -1; // slice won by the last spin
    float angle = 0.0f; // current turn of the wheel

    // Ready for rounds: the wheel stands where it stopped.
    void SetUpWheel();
    bool CanPlayRound() const;
    // Draws the winning slice and starts turning.
    void StartRound();
    void CancelRound();
    bool spinning() const { return _spinning; }
    // Called when the wheel stops on id_result: pays it and readies the next round.
    void LuckyReward();

    // The slice under the pointer for a wheel turned by `angleDeg`.
    int SliceAt(float angleDeg) const;
    // The weighted pick for a uniform `u` in [0, 1).
    int PickSlice(float u) const;
    // The turn that brings slice `index` under the pointer from `fromDeg`: `turns` full turns, then on to
    // the slice at `offset` (-0.5..0.5) of its width from its centre.
    float StopAngle(float fromDeg, int index, float offset) const;

    void Update() override;
    void OnDraw(engine::UIDrawContext& context) override;

private:
    float SliceWidth() const { return numb_item.empty() ? 360.0f : 360.0f / float(numb_item.size()); }
    void Play(const engine::Ref<engine::AudioSource>& source);

    bool _spinning = false;
    float _from = 0, _to = 0, _elapsed = 0;
    int _lastSlice = 0;
};

} // namespace vaeloria
