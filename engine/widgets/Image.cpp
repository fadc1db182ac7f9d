/*
 * Draws a sprite through the painter in one of three modes, or a solid rect when no sprite is set,
 * skipping fully transparent colours.
 */
#include "engine/widgets/Image.h"

namespace engine {

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || spriteAspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    float w = r.width, h = r.height;
    // The longer side is cut to the aspect and the result centred: aspect 1 in a 200x100 rect
    // gives 100x100, shifted right by 50.
    if (w / h > spriteAspect)
        w = h * spriteAspect;
    else
        h = w / spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::OnDraw(UIDrawContext& ctx) {
    Color c = FinalColor(color, ctx.state);
    if (c.a <= 0.0f) return;
    Rect dst = DrawRect(ctx.screenRect);
    if (sprite.empty()) {
        ctx.painter.DrawRect(dst, c);
        return;
    }
    switch (type) {
    case Type::SIMPLE:
        ctx.painter.DrawSprite(sprite, dst, c);
        break;
    case Type::SLICED:
        ctx.painter.DrawSpriteSliced(sprite, dst, c, border);
        break;
    case Type::FILLED: {
        // An empty fill draws nothing, so the painter is not called.
        if (fillAmount <= 0.0f) return;
        FillSpec fill{fillMethod, Mathf::Clamp01(fillAmount), fillOrigin, fillClockwise};
        ctx.painter.DrawSpriteFilled(sprite, dst, c, fill);
        break;
    }
    }
}

} // namespace engine
