/*
 * Turns a tagged string into coloured text and sprite spans in one left-to-right scan. Literal
 * text is left pending until a valid tag or the end of the input flushes it in the colour then in
 * force. A stack holds the outer colours, so closing a tag brings back the one before it.
 */
#include "engine/widgets/RichText.h"

#include <charconv>

namespace engine {

namespace {

struct ColorState {
    bool has = false;
    Color color;
};

void AppendText(std::vector<RichSpan>& out, std::string_view text, const ColorState& cs) {
    if (text.empty()) return;
    if (!out.empty()) {
        RichSpan& last = out.back();
        // Joins text that tags split without effect: "a<color=#FF0000></color>b" yields one span
        // "ab", because the empty coloured part is dropped. The stored colour is compared only
        // when both sides have one.
        if (last.spriteIndex < 0 && last.hasColor == cs.has && (!cs.has || last.color == cs.color)) {
            last.text.append(text);
            return;
        }
    }
    RichSpan s;
    s.text.assign(text);
    s.hasColor = cs.has;
    s.color = cs.color;
    out.push_back(std::move(s));
}

bool ParseColor(std::string_view value, Color& out) {
    if (value.size() != 7 && value.size() != 9) return false;
    // Nine characters at most plus a terminating zero, which copy() does not write itself.
    char buf[10] = {};
    value.copy(buf, value.size());
    return Color::FromHex(buf, out);
}

} // namespace

void RichText::Parse(std::string_view src, std::vector<RichSpan>& out) {
    out.clear();
    std::vector<ColorState> stack; // small; only rebuilt when the text changes
    ColorState current;
    size_t literalStart = 0, i = 0;
    auto flush = [&](size_t end) { AppendText(out, src.substr(literalStart, end - literalStart), current); };
    while (i < src.size()) {
        if (src[i] != '<') {
            ++i;
            continue;
        }
        size_t close = src.find('>', i + 1);
        if (close == std::string_view::npos) break; // unclosed: the rest is literal
        std::string_view tag = src.substr(i + 1, close - i - 1);
        bool handled = false;
        if (tag.starts_with("color=")) {
            Color c;
            if (ParseColor(tag.substr(6), c)) {
                // Must run before current changes, since flush reads it by reference; the text
                // ahead of the tag would otherwise take the new colour.
                flush(i);
                stack.push_back(current);
                current = {true, c};
                handled = true;
            }
        } else if (tag == "/color") {
            if (!stack.empty()) {
                flush(i);
                current = stack.back();
                stack.pop_back();
                handled = true;
            }
        } else if (tag.starts_with("sprite=")) {
            std::string_view num = tag.substr(7);
            int index = -1;
            auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
            // The whole value must be a number: "3x" stops before the end and "-1" fails the range
            // check, so both stay literal.
            if (!num.empty() && ec == std::errc() && end == num.data() + num.size() && index >= 0) {
                flush(i);
                RichSpan s;
                s.spriteIndex = index;
                s.hasColor = current.has;
                s.color = current.color;
                out.push_back(std::move(s));
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
            literalStart = i;
        } else {
            // Moves one character, not past the '>': in "1 < 2 <sprite=0>" the first '<' pairs
            // with the final '>', and the real tag is found only by searching inside that stretch.
            ++i; // keep '<' as text and look for a tag after it
        }
    }
    flush(src.size());
}

} // namespace engine
