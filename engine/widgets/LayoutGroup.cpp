/*
 * Decides when a layout group must rearrange its children and turns the resulting boxes into
 * anchored positions. OnLayout hashes the settings, this rect's size and the children's state, and
 * returns early if that matches the hash kept from the last pass and nothing was marked dirty.
 * Otherwise it collects the active children and hands them to the derived class's Arrange, which
 * can position them through Place.
 */
#include "engine/widgets/LayoutGroup.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/UIRect.h"

namespace engine {

uint64_t LayoutGroup::Mix(uint64_t h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, uint64_t(bits));
}

uint64_t LayoutGroup::SettingsHash() const {
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, padding.left);
    h = Mix(h, padding.right);
    h = Mix(h, padding.top);
    h = Mix(h, padding.bottom);
    return Mix(h, uint64_t(childAlignment));
}

// The enum runs row by row, three values per row, so the remainder gives the column and the
// quotient the row: MIDDLE_RIGHT is 5, so x = 2 * 0.5 = 1 and y = 1 * 0.5 = 0.5. Reordering
// TextAnchor breaks this.
Vector2 LayoutGroup::AlignmentFactors() const {
    int a = int(childAlignment);
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

void LayoutGroup::Place(UIRect& child, Vector2 topLeft, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    // With pivot (0.5, 0.5), topLeft (10, 20) and size (100, 40), the position is x = 10 + 50 =
    // 60, y = -20 - 20 = -40.
    Vector2 pv = child.pivot();
    // Anchor point is the parent's top-left corner; y up from there.
    child.SetAnchoredPosition({topLeft.x + pv.x * size.x, -topLeft.y - (1 - pv.y) * size.y});
}

uint64_t LayoutGroup::Signature() {
    UIRect* self = rect();
    uint64_t h = SettingsHash();
    if (!self) return h;
    // Children sit relative to our top-left corner: only our size matters, not where we are.
    Vector2 size = self->size();
    h = Mix(h, size.x);
    h = Mix(h, size.y);
    for (Transform* t : transform().children()) {
        UIRect* c = t->gameObject().GetComponent<UIRect>();
        if (!c) continue;
        h = Mix(h, uint64_t(c->GetInstanceId().index) << 32 | c->revision());
        // Inactive children are hashed too, so switching one on or off triggers a pass.
        h = Mix(h, uint64_t(t->gameObject().activeSelf()));
    }
    return h;
}

bool LayoutGroup::OnLayout() {
    UIRect* self = rect();
    if (!self) return false;
    uint64_t sig = Signature();
    if (!_dirty && sig == _signature) return false;
    _dirty = false;
    ++_passes;
    _children.clear();
    for (Transform* t : transform().children())
        if (UIRect* c = t->gameObject().GetComponent<UIRect>(); c && t->gameObject().activeSelf())
            _children.push_back(c);
    Vector2 size = self->size();
    _preferred = Arrange(_children, size);
    if (auto* fitter = gameObject().GetComponent<ContentSizeFitter>();
        fitter && fitter->isActiveAndEnabled()) {
        Vector2 fitted = size;
        if (fitter->horizontalFit == ContentSizeFitter::FitMode::PREFERRED_SIZE) fitted.x = _preferred.x;
        if (fitter->verticalFit == ContentSizeFitter::FitMode::PREFERRED_SIZE) fitted.y = _preferred.y;
        if (!(fitted == size)) {
            // Adds the difference, not the size itself: growing from 200 to 260 wide raises the
            // delta by 60, whatever its current value.
            self->SetSizeDelta(self->sizeDelta() + (fitted - size));
            _preferred = Arrange(_children, fitted); // alignment inside the new size
        }
    }
    // Our own writes to the children changed their revisions: remember the settled state.
    _signature = Signature();
    return true;
}

} // namespace engine
