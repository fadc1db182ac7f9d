#pragma once
// Builds a rig as child objects of this object and keeps handles to them: one object per bone (so clip
// curves and active tracks drive them by path), one per part with a SpriteRenderer on sorting layer
// `sortingLayer`, one per box with a BoxCollider2D. Facing and tilt need nothing here: the parts sit under
// the rig's top bone, so a parent mirrored with scale x = -1 or rotated carries every part and box with it.
// If this object already has a child named like the top bone (a template's "body"), the rig is built
// inside it instead of making a new one.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigSkin.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer;
class BoxCollider2D;

class RigRenderer : public Component {
public:
    std::string sortingLayer = "CHARACTER";

    // Builds the skin's rig under this object. Call once; a second call logs and returns false. The
    // sortingOrder of each part is `sortingBase` + bone order + part order, so two fighters stacked 100
    // apart never interleave.
    bool Build(std::shared_ptr<const RigSkin> skin, int sortingBase = 0);
    bool built() const { return _skin != nullptr; }
    // Re-dresses the built rig with another skin of the same rig (a fighter changing form): sprites, tints,
    // sizes and the skin scale change in place, optional parts appear or go, bones and boxes (and so the
    // pose and the live boxes) are untouched. False, with one log line, before Build or for another rig.
    bool ApplySkin(std::shared_ptr<const RigSkin> skin);

    const std::shared_ptr<const RigSkin>& skin() const { return _skin; }
    // Built node by rig name (bone, part slot or box); null when absent or destroyed.
    Transform* Node(std::string_view name) const;
    Transform* topBone() const { return _bones.empty() ? nullptr : _bones[0].Get(); }
    const std::vector<Ref<SpriteRenderer>>& partRenderers() const { return _parts; }
    const std::vector<Ref<BoxCollider2D>>& boxes() const { return _boxes; }

    // Returns every box to the rig's starting state (attack boxes off, the hurt box on): for tools that pose
    // the rig with Animator::Sample, which only sets the boxes a clip drives.
    void ResetBoxes();
    // Multiplies every part's skin tint (hit flashes, fades). White restores the skin.
    void SetTint(Color tint);
    // Opacity of the whole body, 0..1: below 1 the parts draw into one layer faded as a whole, so the
    // limbs' overlaps never show through (teleports). Tints and materials are untouched.
    void SetOpacity(float alpha);
    float opacity() const { return _group ? _group->alpha : 1.0f; }
    // Material of every part (the dead tint, outlines).
    void SetMaterial(const MaterialSpec& material);
    // Re-bases every part's sortingOrder (the fighter in front draws over the other).
    void SetSortingBase(int sortingBase);

private:
    void DressPart(int rigPart, const RigSkinPart& look);
    void Compact();

    std::shared_ptr<const RigSkin> _skin;
    std::vector<Ref<Transform>> _bones;          // by Rig::bones index
    std::vector<Ref<SpriteRenderer>> _partByRig; // by Rig::parts index; null for a slot the skin leaves out
    std::vector<Ref<SpriteRenderer>> _parts;     // the built ones, rig order
    std::vector<int> _partIndex;                 // rig part index per entry of _parts
    std::vector<Ref<BoxCollider2D>> _boxes;      // by Rig::boxes index
    std::vector<Ref<Transform>> _boxNodes;
    int _sortingBase = 0;
    std::shared_ptr<RenderGroup> _group; // made by Build; every part joins it
};

} // namespace engine
