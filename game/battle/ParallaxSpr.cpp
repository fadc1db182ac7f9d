/*
 * Scrolls a band by moving one leading piece and placing the others relative to it, so rounding
 * errors cannot open gaps over time.
 */
#include "game/battle/ParallaxSpr.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/Extensions.h"

namespace vaeloria {

void ParallaxSpr::Update() {
    const int n = int(sprList.size());
    if (n == 0) return;
    if (direction != Direction::LEFT && direction != Direction::RIGHT) return;
    // The second remainder handles negative values: with 4 pieces, -1 becomes 3.
    if (startIndex < 0 || startIndex >= n) startIndex = ((startIndex % n) + n) % n;
    const float step = engine::Time::deltaTime * speed;
    const bool left = direction == Direction::LEFT;
    engine::Transform* start = sprList[startIndex].Get();
    if (!start) return; // a piece destroyed under us: the band stops rather than tear
    const float x0 = start->position().x;
    // Looks one step ahead: moving left with endPoint -100 and step 5, a leader at -96 would reach
    // -101, so the next piece takes over.
    if (left ? endPoint > x0 - step : endPoint < x0 + step) {
        startIndex = (startIndex + 1) % n;
        start = sprList[startIndex].Get();
        if (!start) return;
    }
    // A new leader moves on from its own place, so nothing jumps; the old one becomes last in the
    // loop below.
    const float sx = start->position().x + (left ? -step : step);
    TransformExtensions::SetX(*start, sx);
    for (int i = 1; i < n; ++i) {
        if (engine::Transform* piece = sprList[(startIndex + i) % n].Get())
            TransformExtensions::SetX(*piece, left ? sx + sprWidth * i : sx - sprWidth * i);
    }
}

void ParallaxSpr::DeclareFields(engine::FieldBuilder<ParallaxSpr>& fields) {
    fields.Field("direction", &ParallaxSpr::direction)
        .Field("startIndex", &ParallaxSpr::startIndex)
        .Field("endPoint", &ParallaxSpr::endPoint)
        .Field("speed", &ParallaxSpr::speed)
        .Field("sprWidth", &ParallaxSpr::sprWidth)
        .Field("sprList", &ParallaxSpr::sprList);
}

} // namespace vaeloria
