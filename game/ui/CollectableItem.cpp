/*
 * Polls for an overlap each frame and, on the first one, hands the coin burst to the controller
 * and destroys the item. The burst runs as a coroutine of the controller, so it outlives the item.
 * Without a controller the item just disappears.
 */
#include "game/ui/CollectableItem.h"

#include <algorithm>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/ui/CollectingEffectController.h"

namespace vaeloria {

void CollectableItem::Update() {
    if (_collected) return;
    auto* own = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!own) return;
    engine::Vector2 c[4];
    own->GetWorldCorners(c);
    // The query box is upright, so it takes the extent of all four corners. A square of side 2
    // turned by 45 degrees is tested as a box about 2.83 wide, slightly more than its own shape.
    engine::Vector2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    engine::BoxCollider2D* hits[4] = {};
    const int n = engine::Physics2D::OverlapBoxNonAlloc(
        {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}, {hi.x - lo.x, hi.y - lo.y}, 0.0f, collectMask, hits, 4);
    // The item's own collider may be among the results, as collectMask covers all layers by
    // default, so it is skipped.
    for (int i = 0; i < n; ++i)
        if (hits[i] && hits[i] != own) {
            Collect();
            return;
        }
}

void CollectableItem::Collect() {
    if (_collected) return;
    // Set before anything else, so a second call or a further Update cannot pop the coins twice.
    _collected = true;
    if (CollectingEffectController* fx = CollectingEffectController::_instance.Get()) {
        engine::UIRect* begin = fx->_beginPosi.Get();
        engine::UIRect* parent = begin ? begin->parentRect() : nullptr;
        engine::Camera* cam = engine::Camera::main();
        engine::Canvas* canvas = begin ? begin->rootCanvas() : nullptr;
        if (parent && cam && canvas) {
            // World point -> screen pixels -> canvas units -> the start point's place in its parent.
            const engine::Vector3 screen = cam->WorldToScreenPoint(gameObject().transform().position());
            const engine::Vector2 at = canvas->ScreenToCanvas({screen.x, screen.y});
            const engine::Rect p = parent->canvasRect();
            // The start point is placed by its offset from the parent's centre: with a parent at x
            // 100 and 200 wide, a canvas x of 250 gives 50.
            fx->CollectItemAtPosition(_quantity, 1,
                                      {at.x - (p.x + p.width * 0.5f), at.y - (p.y + p.height * 0.5f)});
        } else {
            // When the place cannot be converted, the coins start from wherever the start point
            // already is.
            fx->CollectItem(_quantity, 1);
        }
    }
    engine::Object::Destroy(&gameObject());
}

void CollectableItem::DeclareFields(engine::FieldBuilder<CollectableItem>& fields) {
    fields.Field("_quantity", &CollectableItem::_quantity)
        .Field("collectMask", &CollectableItem::collectMask);
}

} // namespace vaeloria
