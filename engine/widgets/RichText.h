#pragma once
// Splits rich text into spans. Tags: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> (nested tags restore
// the outer colour when they close) and <sprite=N> (inline icon N of TextSprites). Anything else that looks
// like a tag (unknown name, bad colour, stray </color>, unclosed '<') is kept as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
    std::string text;      // UTF-8; empty for a sprite
    int spriteIndex = -1;  // >= 0: an inline icon instead of text
    bool hasColor = false; // false: the Text's own colour
    Color color;
};

class RichText {
public:
    // Replaces `out` with the spans of `source`; adjacent literal text of one colour shares a span.
    static void Parse(std::string_view source, std::vector<RichSpan>& out);
};

} // namespace engine
