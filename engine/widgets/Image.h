#pragma once
// A sprite (or a plain rect when `sprite` is empty) filling the node's rect.
#include <string>

#include "engine/render/Painter.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { SIMPLE, SLICED, FILLED };

    std::string sprite; // asset path; empty draws a solid rect of `color`
    Type type = Type::SIMPLE;
    float border = 0.0f; // SLICED: unstretched margin in source pixels
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    float fillAmount = 1.0f; // 0..1
    int fillOrigin = 0;      // see FillSpec
    bool fillClockwise = true;
    // Fits the sprite inside the rect at its own aspect, centred. Needs spriteAspect (the painter does not
    // report sprite sizes): width / height of the art, 0 when unknown (then the rect is filled).
    bool preserveAspect = false;
    float spriteAspect = 0.0f;

    // The screen rect the sprite is drawn into, given the node's screen rect.
    Rect DrawRect(const Rect& nodeScreenRect) const;
    void OnDraw(UIDrawContext& context) override;
};

} // namespace engine
