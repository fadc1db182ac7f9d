#include "engine/widgets/BlurPanel.h"

#include "engine/render/Painter.h"

namespace engine {

void BlurPanel::OnDraw(UIDrawContext& ctx) {
    // A fully faded panel (group alpha 0) is hidden: no blur either.
    if (ctx.state.alpha <= 0.0f) return;
    if (strength > 0.0f) ctx.painter.BlurBackground(Mathf::Clamp01(strength * ctx.state.alpha));
    Color c = FinalColor(color, ctx.state);
    if (c.a > 0.0f) ctx.painter.DrawRect(ctx.screenRect, c);
}

} // namespace engine
