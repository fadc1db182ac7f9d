#pragma once
// Base of the layout groups: places the active children (those with a UIRect) inside this rect minus padding.
// A layout pass runs only when something it depends on changed: the children (added, removed, activated,
// any UIRect value), this rect's size, or the group's own settings; SetDirty forces one. Children are given
// top-left anchors and pivot-correct offsets. A ContentSizeFitter on the same object resizes this rect to
// the preferred size after each pass.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class UIRect;

enum class TextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0; // canvas units
};

class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

    void SetDirty() { _dirty = true; }
    // Size the children need, padding included, from the last pass.
    Vector2 preferredSize() const { return _preferred; }
    // Passes run so far (diagnostics and tests).
    int layoutPassCount() const { return _passes; }
    // Runs a pass now if one is due (UISystem calls this before every walk); true when one ran.
    bool OnLayout() override;

protected:
    // Places `children` inside `size` (this rect's size); returns the preferred size.
    virtual Vector2 Arrange(const std::vector<UIRect*>& children, Vector2 size) = 0;
    // Hash of the group's own settings, so editing a field re-runs the layout.
    virtual uint64_t SettingsHash() const;
    // 0, 0.5 or 1 for the alignment along x (left..right) and y (top..bottom, measured downwards).
    Vector2 AlignmentFactors() const;
    // Puts a child with its top-left corner at `topLeft` (from this rect's top-left, y down) and size.
    static void Place(UIRect& child, Vector2 topLeft, Vector2 size);
    static uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
    static uint64_t Mix(uint64_t h, float f);

private:
    uint64_t Signature();
    std::vector<UIRect*> _children; // reused between passes
    uint64_t _signature = 0;
    bool _dirty = true;
    int _passes = 0;
    Vector2 _preferred;
};

} // namespace engine
