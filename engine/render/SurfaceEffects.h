#pragma once
// CPU pixel transforms behind the materials. They run once per (texture, material) before upload, never per
// frame. Every function takes and returns SDL_PIXELFORMAT_RGBA32 surfaces.
#include <SDL.h>

#include "engine/render/Painter.h"

namespace engine {

namespace SurfaceEffects {
// A new RGBA32 copy of `src` (any format); null on failure.
SDL_Surface* ToRgba(SDL_Surface* src);
// Dead tint: dark and desaturated, alpha kept. In place.
void DeadTint(SDL_Surface* rgba);
// Hue shift in degrees, saturation and value offsets in -1..1. In place.
void ShiftHsv(SDL_Surface* rgba, float hueDeg, float saturation, float value);
// A new surface `pad` pixels larger on every side: the sprite over its silhouette dilated by `pad` pixels in
// `color`. Null on failure.
SDL_Surface* Outline(SDL_Surface* rgba, int pad, Color color);
// Box blur of an RGBA32 pixel buffer (w×h, tightly packed) with `radius`, `passes` times; `scratch` is
// reused.
void BoxBlur(uint32_t* pixels, int w, int h, int radius, int passes, uint32_t* scratch);
} // namespace SurfaceEffects

} // namespace engine
