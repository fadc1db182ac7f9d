/*
 * Stateless helpers: they change one part of a position or colour, turn 2D vectors and count the
 * seconds left in the local day. For that count, TimeEndOfDay only reads the clock and leaves the
 * arithmetic to SecondsToEndOfDay.
 */
#include "game/frame/Extensions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/widgets/Graphic.h"

namespace vaeloria {

void TransformExtensions::SetX(engine::Transform& t, float x) {
    auto p = t.position();
    p.x = x;
    t.SetPosition(p);
}
void TransformExtensions::SetY(engine::Transform& t, float y) {
    auto p = t.position();
    p.y = y;
    t.SetPosition(p);
}
void TransformExtensions::SetZ(engine::Transform& t, float z) {
    auto p = t.position();
    p.z = z;
    t.SetPosition(p);
}

engine::Vector2 Vector2Extensions::RotateRadians(engine::Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Turning (1, 0) by a quarter circle gives (0, 1), up to rounding.
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

void UIExtensions::SetAlpha(engine::Graphic& widget, float alpha) {
    widget.color.a = alpha;
}

// At 86390.5 the difference is 9.499, so 9 is returned.
int64_t DateTimeHelper::SecondsToEndOfDay(double secondsIntoDay) {
    // In the day's last millisecond the difference is a negative fraction; its floor would be -1.
    return std::max<int64_t>(0, int64_t(std::floor(86399.999 - secondsIntoDay)));
}

int64_t DateTimeHelper::TimeEndOfDay() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    double frac = std::chrono::duration<double>(now.time_since_epoch()).count();
    // std::tm holds whole seconds only, so the part below a second is taken from the clock's own
    // count.
    frac -= std::floor(frac);
    return SecondsToEndOfDay(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac);
}

} // namespace vaeloria
