/*
 * Turns draw calls into Commands appended to one list, so list order is draw order. The methods go
 * through Add, which fills the shared fields and stamps the clip in force, then set what their own
 * kind needs. Clips are a stack of already intersected rects, so the top alone is the effective
 * clip. Clear drops commands and clips but keeps the screen and sprite sizes.
 */
#include "engine/render/RecordingPainter.h"

#include "engine/core/Log.h"
#include "engine/render/RectMath.h"

namespace engine {

std::vector<const RecordingPainter::Command*> RecordingPainter::OfKind(Kind kind) const {
    std::vector<const Command*> out;
    // The pointers aim into _commands, so a later draw or Clear() can leave them dangling.
    for (const Command& c : _commands)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

void RecordingPainter::Clear() {
    _commands.clear();
    _clips.clear();
}

Vector2 RecordingPainter::SpriteSize(std::string_view sprite) {
    auto it = _spriteSizes.find(std::string(sprite));
    return it == _spriteSizes.end() ? Vector2{} : it->second;
}

Rect RecordingPainter::CurrentClip() const {
    return _clips.empty() ? Rect{0, 0, _screen.x, _screen.y} : _clips.back();
}

RecordingPainter::Command& RecordingPainter::Add(Kind kind, std::string_view sprite, const Rect& dst,
                                                 Color color) {
    // The returned reference holds only until the next Add, since growing the vector may move its
    // elements.
    Command& c = _commands.emplace_back();
    c.kind = kind;
    c.sprite = sprite;
    c.dst = dst;
    c.color = color;
    c.clip = CurrentClip();
    return c;
}

void RecordingPainter::DrawSprite(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend,
                                  float rotationDeg, bool flipX, bool flipY, const MaterialSpec& material) {
    Command& c = Add(Kind::SPRITE, sprite, dst, tint);
    c.blend = blend;
    c.rotationDeg = rotationDeg;
    c.flipX = flipX;
    c.flipY = flipY;
    c.material = material;
}

void RecordingPainter::DrawSpriteSliced(std::string_view sprite, const Rect& dst, Color tint, float border) {
    Add(Kind::SLICED, sprite, dst, tint).border = border;
}

void RecordingPainter::DrawSpriteFilled(std::string_view sprite, const Rect& dst, Color tint,
                                        const FillSpec& fill) {
    Add(Kind::FILLED, sprite, dst, tint).fill = fill;
}

void RecordingPainter::DrawRect(const Rect& dst, Color color, BlendMode blend) {
    Add(Kind::RECT, {}, dst, color).blend = blend;
}

void RecordingPainter::DrawGeometry(std::string_view sprite, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, BlendMode blend) {
    Command& c = Add(Kind::GEOMETRY, sprite, {}, Color::White());
    c.blend = blend;
    if (indices) {
        c.vertices.reserve(indexCount);
        // Indices outside the vertex array are skipped one at a time: with 3 vertices, indices 0,
        // 1, 5 record two vertices.
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] >= 0 && indices[i] < vertexCount) c.vertices.push_back(vertices[indices[i]]);
    } else {
        c.vertices.assign(vertices, vertices + vertexCount);
    }
}

void RecordingPainter::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
    Command& c = Add(Kind::TEXT, {}, box, style.color);
    c.text = utf8;
    c.style = style;
}

Vector2 RecordingPainter::MeasureText(std::string_view utf8, const TextStyle& style) {
    // Counts code points, not bytes, so accented names measure like plain ones.
    int chars = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so a two-byte letter adds
    // one.
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++chars;
    // Four characters at size 32 with outline 2 measure 4 * 0.5 * 32 + 4 = 68 wide and 36 high.
    return {chars * 0.5f * style.size + 2 * style.outline, style.size + 2 * style.outline};
}

void RecordingPainter::PushClip(const Rect& clip) {
    Rect r = IntersectRects(CurrentClip(), clip);
    // Add runs before the push and stamps the outer clip, so the narrowed one is written over it
    // below; dst keeps the rect as passed.
    Add(Kind::PUSH_CLIP, {}, clip, Color::White());
    _clips.push_back(r);
    _commands.back().clip = r;
}

void RecordingPainter::PopClip() {
    if (_clips.empty()) {
        Log::Error("[Render] PopClip without a matching PushClip");
        return;
    }
    // Popped before recording, so the POP_CLIP command carries the restored outer clip.
    _clips.pop_back();
    Add(Kind::POP_CLIP, {}, {}, Color::White());
}

void RecordingPainter::BlurBackground(float strength) {
    Add(Kind::BLUR, {}, {}, Color::White()).strength = strength;
}

void RecordingPainter::BeginLayer() {
    Add(Kind::BEGIN_LAYER, {}, {}, Color::White());
}

void RecordingPainter::EndLayer(float alpha) {
    Add(Kind::END_LAYER, {}, {}, Color::White()).strength = alpha;
}

} // namespace engine
