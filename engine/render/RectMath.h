#pragma once
// Rect helpers shared by the painters.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Overlap of two rects; width and height are zero when they do not overlap.
inline Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace engine
