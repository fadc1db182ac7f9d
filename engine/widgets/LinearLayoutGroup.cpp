/*
 * Lays children out in a single row or column by walking them twice. The first walk adds up the
 * lengths and finds the widest cross size, which fixes where the aligned block starts; the second
 * places each child and moves a cursor along. The base class calls Arrange during a pass, and a
 * second time if a fitter changes the rect's size, so it must depend only on its arguments and the
 * settings.
 */
#include "engine/widgets/LinearLayoutGroup.h"

#include "engine/widgets/UIRect.h"

namespace engine {

uint64_t LinearLayoutGroup::SettingsHash() const {
    uint64_t h = LayoutGroup::SettingsHash();
    h = Mix(h, spacing);
    // Each flag gets its own bit, so swapping width control for height control still changes the
    // hash.
    return Mix(h, uint64_t(controlChildWidth) | uint64_t(controlChildHeight) << 1 | uint64_t(_vertical) << 2);
}

Vector2 LinearLayoutGroup::Arrange(const std::vector<UIRect*>& children, Vector2 size) {
    // Work in (main, cross) axes so one loop serves both directions.
    const int main = _vertical ? 1 : 0;
    auto axis = [](Vector2 v, int i) { return i == 1 ? v.y : v.x; };
    Vector2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    bool controlMain = _vertical ? controlChildHeight : controlChildWidth;
    bool controlCross = _vertical ? controlChildWidth : controlChildHeight;
    int n = int(children.size());
    float availMain = axis(avail, main), availCross = axis(avail, 1 - main);
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each. The check on n
    // avoids dividing by zero.
    float shared = n > 0 ? (availMain - spacing * float(n - 1)) / float(n) : 0.0f;

    float total = 0, maxCross = 0;
    for (UIRect* c : children) {
        Vector2 s = c->size();
        float m = controlMain ? shared : axis(s, main);
        float x = controlCross ? availCross : axis(s, 1 - main);
        total += m;
        maxCross = std::max(maxCross, x);
    }
    if (n > 1) total += spacing * float(n - 1);

    Vector2 align = AlignmentFactors();
    float alignMain = main == 1 ? align.y : align.x, alignCross = main == 1 ? align.x : align.y;
    // A total of 200 in 320 units starts at 60 when centred. If the group controls the main axis,
    // total equals availMain and the cursor starts at 0 whatever the alignment.
    float cursor = (availMain - total) * alignMain;
    for (UIRect* c : children) {
        Vector2 s = c->size();
        float m = controlMain ? shared : axis(s, main);
        float x = controlCross ? availCross : axis(s, 1 - main);
        float crossOff = (availCross - x) * alignCross;
        Vector2 topLeft = _vertical ? Vector2{padding.left + crossOff, padding.top + cursor}
                                    : Vector2{padding.left + cursor, padding.top + crossOff};
        Vector2 childSize = _vertical ? Vector2{x, m} : Vector2{m, x};
        Place(*c, topLeft, childSize);
        cursor += m + spacing;
    }
    Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return _vertical ? Vector2{maxCross + pad.x, total + pad.y} : Vector2{total + pad.x, maxCross + pad.y};
}

} // namespace engine
