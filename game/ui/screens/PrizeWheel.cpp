/*
 * Runs one spin of a prize wheel from the draw to the payout. StartRound picks the slice and works
 * out the exact stop angle before anything moves, so Update only animates towards a result already
 * fixed in id_result. When the turn ends, Update calls LuckyReward, which credits the amount, has
 * the controller store the spent round, opens the message and schedules the next round. Drawing,
 * ticking and stopping all share `angle` and the same slice width, so the picture agrees with the
 * prize.
 */
#include "game/ui/screens/PrizeWheel.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/widgets/UIFormat.h"
#include "engine/widgets/UIRect.h"
#include "game/data/DataManager.h"
#include "game/ui/CollectingManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/MiniGame_Controller.h"

namespace vaeloria {

namespace {
// Brings an angle into one turn. fmod keeps the sign of its input, so a negative remainder needs a
// full turn added: -100 becomes 260.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
} // namespace

void PrizeWheel::SetUpWheel() {
    _spinning = false;
    _lastSlice = SliceAt(angle);
}

bool PrizeWheel::CanPlayRound() const {
    return !numb_item.empty() && !_spinning;
}

// Turning the wheel clockwise moves earlier slices away from the pointer, hence the negated angle.
// With 8 slices of 45 degrees, a turn of 100 gives 260 / 45 = 5.78, slice 5. The upper clamp is
// needed because a tiny negative angle can round to exactly 360 in float, which would give index
// n. An empty wheel gives -1.
int PrizeWheel::SliceAt(float angleDeg) const {
    if (numb_item.empty()) return -1;
    const int n = int(numb_item.size());
    const int i = int(Wrap360(-angleDeg) / SliceWidth());
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// Walks the slices, subtracting each weight until the pick falls inside one. With weights {1, 3}
// and three slices the total is 5, since the missing entry counts 1; u = 0.5 gives pick 2, slice 0
// leaves 1, and 1 < 3 selects slice 1. Negative weights count as 0, and if the total is 0 the
// answer is slice 0.
int PrizeWheel::PickSlice(float u) const {
    const int n = int(numb_item.size());
    if (n == 0) return -1;
    long long total = 0;
    for (int i = 0; i < n; ++i)
        total += i < int(weights.size()) ? std::max(0, weights[i]) : 1;
    if (total <= 0) return 0;
    long long pick = (long long)(double(u) * double(total));
    if (pick >= total) pick = total - 1;
    for (int i = 0; i < n; ++i) {
        const int w = i < int(weights.size()) ? std::max(0, weights[i]) : 1;
        if (pick < w) return i;
        pick -= w;
    }
    return n - 1;
}

// With 8 slices, 5 turns, index 2, offset 0 and a start at 90, the centre is 112.5 and the extra
// way is Wrap360(-202.5) = 157.5, so the result is 90 + 1800 + 157.5 = 2047.5. The extra way is
// never negative, so the wheel only turns forward. SliceAt(2047.5) gives 2 again; the two formulas
// must be changed together.
float PrizeWheel::StopAngle(float fromDeg, int index, float offset) const {
    const float w = SliceWidth();
    const float centre = (float(index) + 0.5f + offset) * w;
    // The wheel turned by -centre shows that point under the pointer.
    const float extra = Wrap360(-centre - fromDeg);
    return fromDeg + float(std::max(0, turns)) * 360.0f + extra;
}

void PrizeWheel::StartRound() {
    if (!CanPlayRound()) return;
    const float u = float(engine::Random::NextUInt() % 1000000u) / 1000000.0f;
    id_result = PickSlice(u);
    // Not dead on the centre: somewhere inside the slice, never on an edge.
    const float offset = (engine::Random::value() - 0.5f) * 0.7f;
    _from = Wrap360(angle);
    angle = _from;
    _to = StopAngle(_from, id_result, offset);
    _elapsed = 0;
    _lastSlice = SliceAt(angle);
    _spinning = true;
}

void PrizeWheel::CancelRound() {
    _spinning = false;
}

// At half the time the easing has already covered 1 - 0.125 = 87.5% of the way. At most one tick
// plays per update, even if several slices went by in it. A spinSeconds of 0 or less finishes the
// spin on the first update.
void PrizeWheel::Update() {
    if (!_spinning) return;
    _elapsed += engine::Time::deltaTime;
    const float u = spinSeconds > 0 ? engine::Mathf::Clamp01(_elapsed / spinSeconds) : 1.0f;
    const float eased = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u); // ease-out: fast start, slow stop
    angle = _from + (_to - _from) * eased;
    const int slice = SliceAt(angle);
    if (slice != _lastSlice) {
        _lastSlice = slice;
        Play(tickSound);
    }
    if (u >= 1.0f) {
        _spinning = false;
        angle = Wrap360(_to);
        Play(winSound);
        LuckyReward();
    }
}

void PrizeWheel::LuckyReward() {
    MiniGame_Controller* c = controller.Get();
    // Released before the index check, so the controller does not stay marked as spinning when
    // there is no slice to pay.
    if (c) c->spining = false;
    if (id_result < 0 || id_result >= int(numb_item.size())) return;
    const int amount = numb_item[size_t(id_result)];
    DataManager::I()->AddKroni(amount);
    // The prize and the spin it used are kept together: the ready step comes only _TimeNewRound later.
    if (c) c->StoreSpentRound();
    // The money is already credited here; the dialog's answer only starts the coin burst. The
    // wheel may be gone when the player closes the message, so the callback holds a Ref and looks
    // it up again.
    engine::Ref<PrizeWheel> self(this);
    DialogManager::Show(DialogIndex::MessageDialog,
                        std::make_shared<MessageDialogParams>(
                            "Success",
                            "YOUR REWARD\n<color=#FFF600>" +
                                engine::UIFormat::Number(int64_t(amount), "0,0") + "</color><sprite=0>",
                            [self, amount](bool) {
                                PrizeWheel* w = self.Get();
                                if (!w) return;
                                CollectingManager* fx = w->itemEffect.Get();
                                if (fx) fx->getCoin(amount);
                            }));
    PlayMenuSound(MenuSoundIndex::CHEER);
    engine::Ref<MiniGame_Controller> ctl = controller;
    Invoke("NewRound", _TimeNewRound, [ctl] {
        if (MiniGame_Controller* m = ctl.Get()) m->OnReadyForNextRound();
    });
}

void PrizeWheel::Play(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* s = source.Get();
    if (s && s->clip && s->isActiveAndEnabled() && DataManager::IsSoundOn()) s->Play();
}

void PrizeWheel::OnDraw(engine::UIDrawContext& ctx) {
    const engine::Color c = FinalColor(color, ctx.state);
    if (c.a <= 0.0f) return;
    const engine::Rect r = ctx.screenRect;
    const float side = std::min(r.width, r.height);
    const engine::Rect disc{r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
    if (!sprite.empty()) ctx.painter.DrawSprite(sprite, disc, c, engine::BlendMode::ALPHA, angle);
    if (numb_item.empty()) return;
    engine::TextStyle style;
    style.font = labelFont;
    style.size = labelSize * ctx.pixelsPerUnit;
    style.color = {1, 1, 1, c.a};
    style.align = engine::TextStyle::Align::CENTER;
    style.valign = engine::TextStyle::VAlign::MIDDLE;
    style.outline = std::max(1.0f, 3.0f * ctx.pixelsPerUnit);
    const float cx = disc.x + side * 0.5f, cy = disc.y + side * 0.5f;
    const float radius = side * 0.5f * labelRadius;
    const float w = SliceWidth();
    std::string text;
    for (size_t i = 0; i < numb_item.size(); ++i) {
        // Zero degrees is the top and y grows downwards, so x uses the sine and y the negated
        // cosine: a label at 90 degrees sits to the right of the centre.
        const float a = ((float(i) + 0.5f) * w + angle) * 3.14159265f / 180.0f;
        const float x = cx + radius * std::sin(a), y = cy - radius * std::cos(a);
        engine::UIFormat::Number(int64_t(numb_item[i]), "0,0", text);
        const float bw = side * 0.3f, bh = style.size * 1.3f;
        ctx.painter.DrawText(text, {x - bw * 0.5f, y - bh * 0.5f, bw, bh}, style);
    }
}

void PrizeWheel::DeclareFields(engine::FieldBuilder<PrizeWheel>& fields) {
    fields.Field("color", &PrizeWheel::color)
        .Field("raycastTarget", &PrizeWheel::raycastTarget)
        .Field("sprite", &PrizeWheel::sprite)
        .Field("numb_item", &PrizeWheel::numb_item)
        .Field("weights", &PrizeWheel::weights)
        .Field("spinSeconds", &PrizeWheel::spinSeconds)
        .Field("turns", &PrizeWheel::turns)
        .Field("labelRadius", &PrizeWheel::labelRadius)
        .Field("labelSize", &PrizeWheel::labelSize)
        .Field("labelFont", &PrizeWheel::labelFont)
        .Field("tickSound", &PrizeWheel::tickSound)
        .Field("winSound", &PrizeWheel::winSound)
        .Field("controller", &PrizeWheel::controller)
        .Field("itemEffect", &PrizeWheel::itemEffect)
        .Field("_TimeNewRound", &PrizeWheel::_TimeNewRound);
}

} // namespace vaeloria
