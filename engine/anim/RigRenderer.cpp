/*
 * Turns a RigSkin and the Rig it points to into a tree of child objects, then changes that tree in
 * place. Build must come first: it makes the bones, then the parts and boxes that hang from them.
 * ApplySkin keeps those bones and sends each look through DressPart, as Build does. Handles are
 * stored by rig index, so an entry and its node match by position, while tint, material and
 * sorting changes walk the packed list that Compact derives.
 */
#include "engine/anim/RigRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Alpha is multiplied too: 0.5 times 0.5 gives 0.25, and a factor of 1 leaves a channel as it was.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

bool RigRenderer::Build(std::shared_ptr<const RigSkin> skin, int sortingBase) {
    // A set _skin marks the rig as built. Both checks come before any member changes, so a call
    // refused for a missing skin can be followed by a good one.
    if (_skin) {
        Log::Error("[Anim] RigRenderer on '" + gameObject().name + "' is already built");
        return false;
    }
    if (!skin || !skin->rig) {
        Log::Error("[Anim] RigRenderer on '" + gameObject().name + "': no skin to build");
        return false;
    }
    _group = std::make_shared<RenderGroup>(); // made here, so a fade in a fight allocates nothing
    _skin = std::move(skin);
    _sortingBase = sortingBase;
    const Rig& rig = *_skin->rig;

    _bones.clear();
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        const RigBone& b = rig.bones[i];
        // Bones must be listed parent first, because _bones holds just the indices below i at this
        // point. A negative parent hangs the bone on this object.
        Transform* parent = b.parent < 0 ? &transform() : _bones[b.parent].Get();
        Transform* node = i == 0 ? transform().Find(b.name) : nullptr; // reuse a template's body
        if (!node) node = &GameObject::Create(b.name, parent)->transform();
        if (i > 0) { // the top bone keeps its facing (a template's body may already be mirrored)
            node->localPosition = {b.position.x, b.position.y, 0};
            node->localRotation = b.rotation;
            // A bone scale of (1, 0.5) with a skin scale of 1.2 gives (1.2, 0.6).
            float s = i == 1 ? _skin->scale : 1.0f; // the skin scales the bone under the facing one
            node->localScale = {b.scale.x * s, b.scale.y * s, 1};
        }
        _bones.emplace_back(node);
    }

    _partByRig.assign(rig.parts.size(), nullptr);
    // DressPart reads _skin, _bones, _group and _sortingBase, so they are set by now. A slot
    // without a look keeps its null handle.
    for (size_t i = 0; i < rig.parts.size(); ++i)
        if (const RigSkinPart* look = _skin->Find(rig.parts[i].slot)) DressPart(int(i), *look);
    Compact();

    _boxes.clear();
    _boxNodes.clear();
    for (const RigBox& b : rig.boxes) {
        GameObject* go = GameObject::Create(b.name, _bones[b.bone].Get());
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = b.size;
        box->offset = b.offset;
        box->isTrigger = true;
        go->SetActive(b.active);
        _boxes.emplace_back(box);
        _boxNodes.emplace_back(&go->transform());
    }
    return true;
}

// Creates the part's object on first need and reuses it afterwards. The look fields are written
// either way, which replaces a tint left by SetTint.
void RigRenderer::DressPart(int rigPart, const RigSkinPart& look) {
    const Rig& rig = *_skin->rig;
    const RigPart& p = rig.parts[rigPart];
    SpriteRenderer* sr = _partByRig[rigPart].Get();
    if (!sr) {
        GameObject* go = GameObject::Create(p.slot, _bones[p.bone].Get());
        go->transform().localPosition = {p.offset.x, p.offset.y, 0};
        sr = go->AddComponent<SpriteRenderer>();
        sr->sortingLayerName = sortingLayer;
        // With base 100, bone order 3 and part order 2 the part gets 105.
        sr->sortingOrder = _sortingBase + rig.bones[p.bone].order + p.order;
        sr->group = _group;
        _partByRig[rigPart] = sr;
    }
    sr->sprite = look.sprite;
    // Both sides must be positive to count: [0.6, 0] takes the whole size from the rig part.
    sr->size = (look.size.x > 0 && look.size.y > 0) ? look.size : p.size;
    sr->pivot = look.pivot.value_or(p.pivot);
    sr->color = look.color;
    sr->blend = look.blend;
}

// Must run after _partByRig gains or loses a part, since _parts and _partIndex are read in step.
void RigRenderer::Compact() {
    _parts.clear();
    _partIndex.clear();
    for (size_t i = 0; i < _partByRig.size(); ++i)
        if (_partByRig[i].Get()) {
            _parts.push_back(_partByRig[i]);
            _partIndex.push_back(int(i));
        }
}

bool RigRenderer::ApplySkin(std::shared_ptr<const RigSkin> skin) {
    if (!_skin || !skin || !skin->rig) {
        Log::Error("[Anim] RigRenderer on '" + gameObject().name +
                   "': ApplySkin needs a built rig and a skin");
        return false;
    }
    const Rig& rig = *_skin->rig;
    if (skin->rig != _skin->rig && skin->rig->name != rig.name) {
        Log::Error("[Anim] RigRenderer on '" + gameObject().name + "': skin '" + skin->name +
                   "' is for rig '" + skin->rig->name + "', not '" + rig.name + "'");
        return false;
    }
    // Keeps the old skin alive to the end of the call: `rig` refers into it, and this renderer may
    // hold the last reference.
    std::shared_ptr<const RigSkin> previous = _skin;
    _skin = std::move(skin);
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const RigSkinPart* look = _skin->Find(rig.parts[i].slot);
        if (look) {
            DressPart(int(i), *look);
        } else if (SpriteRenderer* sr = _partByRig[i].Get()) {
            Object::Destroy(&sr->gameObject());
            // Cleared at once so that Compact drops the part, whenever the object itself goes
            // away.
            _partByRig[i] = nullptr;
        }
    }
    if (_bones.size() > 1)
        if (Transform* second = _bones[1].Get()) {
            const RigBone& b = rig.bones[1];
            // Starts from the rig's own scale, not the current one, so skins never compound: 1.2
            // followed by 1.5 gives 1.5, not 1.8.
            second->localScale = {b.scale.x * _skin->scale, b.scale.y * _skin->scale, 1};
        }
    Compact();
    return true;
}

// Bones are searched first, then parts, then boxes, so a shared name resolves in that order.
Transform* RigRenderer::Node(std::string_view name) const {
    if (!_skin) return nullptr;
    const Rig& rig = *_skin->rig;
    if (int b = rig.FindBone(name); b >= 0) return _bones[b].Get();
    if (int p = rig.FindPart(name); p >= 0) {
        SpriteRenderer* sr = _partByRig[p].Get();
        return sr ? &sr->transform() : nullptr;
    }
    if (int x = rig.FindBox(name); x >= 0) return _boxNodes[x].Get();
    return nullptr;
}

void RigRenderer::ResetBoxes() {
    if (!_skin) return;
    for (size_t i = 0; i < _boxNodes.size(); ++i)
        if (Transform* t = _boxNodes[i].Get()) t->gameObject().SetActive(_skin->rig->boxes[i].active);
}

void RigRenderer::SetTint(Color tint) {
    // Starts from the skin's colour, so repeated tints do not pile up. Find cannot return null
    // here, as _parts holds just slots the current skin dresses.
    for (size_t i = 0; i < _parts.size(); ++i)
        if (SpriteRenderer* sr = _parts[i].Get())
            sr->color = Multiply(_skin->Find(_skin->rig->parts[_partIndex[i]].slot)->color, tint);
}

void RigRenderer::SetOpacity(float alpha) {
    if (_group) _group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void RigRenderer::SetMaterial(const MaterialSpec& material) {
    for (auto& p : _parts)
        if (SpriteRenderer* sr = p.Get()) sr->material = material;
}

void RigRenderer::SetSortingBase(int sortingBase) {
    // Shifts by the difference: going from 0 to 100 moves a part from 5 to 105. The new base is
    // stored after the loop, or the difference would be zero.
    for (auto& p : _parts)
        if (SpriteRenderer* sr = p.Get()) sr->sortingOrder += sortingBase - _sortingBase;
    _sortingBase = sortingBase;
}

} // namespace engine
