/*
 * Lays a label out into positioned runs and draws them. Setters that affect layout raise a
 * revision; OnDraw calls Layout, which rebuilds the runs if that revision, the pixel box or the
 * scale differs from the last time. Layout prepares the spans and picks the font size, while
 * LayoutAt measures, wraps and aligns at one given size. Both LayoutAt and OnDraw write into the
 * shared _style, so its size, colour and outline are working values, but its font and alignment
 * are settings that must survive a draw.
 */
#include "engine/widgets/Text.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/widgets/TextSprites.h"

namespace engine {

void Text::SetText(std::string_view utf8) {
    if (_text == utf8) return;
    _text.assign(utf8);
    Touch();
}
void Text::SetFont(std::string_view path) {
    if (_style.font == path) return;
    _style.font.assign(path);
    Touch();
}
void Text::SetFontSize(float size) {
    if (size <= 0) {
        Log::Warning("[UI] Text font size must be positive; ignored");
        return;
    }
    if (size != _fontSize) _fontSize = size, Touch();
}
void Text::SetAlignment(TextStyle::Align align, TextStyle::VAlign valign) {
    if (align == _style.align && valign == _style.valign) return;
    _style.align = align;
    _style.valign = valign;
    Touch();
}
void Text::SetOutline(float w) {
    _outline = std::max(0.0f, w);
} // drawn per run: no layout change
void Text::SetRichText(bool on) {
    if (on != _richText) _richText = on, Touch();
}
void Text::SetWordWrap(bool on) {
    if (on != _wordWrap) _wordWrap = on, Touch();
}
void Text::SetBestFit(bool on, float minSize) {
    if (on == _bestFit && minSize == _bestFitMin) return;
    _bestFit = on;
    _bestFitMin = std::max(1.0f, minSize);
    Touch();
}

void Text::Layout(Painter& painter, Vector2 box, float ppu) {
    // The revision starts at 1 and the laid-out one at 0, so the first call gets past this check.
    if (_laidOutRevision == _revision && _laidOutBox == box && _laidOutScale == ppu) return;
    _laidOutRevision = _revision;
    _laidOutBox = box;
    _laidOutScale = ppu;
    ++_layoutCount;

    if (_richText) {
        RichText::Parse(_text, _spans);
    } else {
        _spans.resize(1);
        _spans[0] = RichSpan{};
        _spans[0].text = _text;
    }
    // Whole pixels: 36 units at scale 1.5 give 54. The minimum below is rounded the same way, so
    // stepping down by 1 lands exactly on it.
    float size = std::max(1.0f, std::round(_fontSize * ppu));
    _extent = LayoutAt(painter, box, size);
    if (_bestFit) {
        float minSize = std::max(1.0f, std::round(_bestFitMin * ppu));
        // Each step is a full layout, since a smaller size can also change the line breaks. At the
        // minimum size the loop ends even if the text still overflows.
        while (size > minSize && (_extent.x > box.x + 0.01f || _extent.y > box.y + 0.01f)) {
            size -= 1.0f;
            _extent = LayoutAt(painter, box, size);
        }
    }
    _laidOutSize = size;
    for (const TextRun& r : _runs)
        if (r.kind == TextRun::Kind::SPRITE && TextSprites::Get(r.spriteIndex).empty())
            Log::Warning("[UI] Text '" + _text + "' uses <sprite=" + std::to_string(r.spriteIndex) +
                         "> but no sprite is set for it");
}

Vector2 Text::LayoutAt(Painter& painter, Vector2 box, float sizePx) {
    _runs.clear();
    // Must be set before any MeasureText call below, which measures with this style.
    _style.size = sizePx;
    // One fixed sample sets the height of every line, so lines stay evenly spaced whatever
    // characters they hold.
    float lineH = painter.MeasureText("Ag", _style).y;
    if (lineH <= 0) lineH = sizePx;
    const float alignX = _style.align == TextStyle::Align::LEFT     ? 0.0f
                         : _style.align == TextStyle::Align::CENTER ? 0.5f
                                                                    : 1.0f;
    const float alignY = _style.valign == TextStyle::VAlign::TOP      ? 0.0f
                         : _style.valign == TextStyle::VAlign::MIDDLE ? 0.5f
                                                                      : 1.0f;
    float x = 0, y = 0, contentW = 0, maxW = 0;
    size_t lineStart = 0;
    bool anything = false;
    // A "word" can span several runs when a tag sits inside it ("<color=#FFF600>1,234</color><sprite=0>").
    // glued: the last thing placed ended without a space, so the next piece continues its word; the word
    // began at run gRun, byte gOffset of its text, x = gX, with the line's content width gContentW before it.
    bool glued = false;
    size_t gRun = 0, gOffset = 0;
    float gX = 0, gContentW = 0;

    auto finishLine = [&](size_t end) {
        float shift = (box.x - contentW) * alignX;
        for (size_t i = lineStart; i < end; ++i)
            _runs[i].box.x += shift;
        maxW = std::max(maxW, contentW);
        lineStart = end;
    };
    auto newLine = [&] {
        finishLine(_runs.size());
        y += lineH;
        x = 0;
        contentW = 0;
        glued = false;
    };
    // Starts a new line if a word piece of width w does not fit; a glued word moves down whole.
    auto wrapFor = [&](float w) {
        if (!_wordWrap) return;
        float startX = glued ? gX : x;
        float needed = glued ? (x - gX) + w : w;
        // A word already at the line start stays there even if it is too wide, as a new line would
        // give it no more room. With a box of 100, a glued word begun at 60 with x at 85 and a
        // piece of 30 needs 55, and 115 does not fit.
        if (startX <= 0 || startX + needed <= box.x + 0.01f) return;
        if (!glued) {
            newLine();
            return;
        }
        // Example: in "total 1,234" followed by a sprite, the sprite continues "1,234", so the run
        // is cut into "total " and "1,234" and only the second part moves.
        if (gOffset > 0) { // the word starts inside a run: split it off
            TextRun& head = _runs[gRun];
            TextRun tail = head;
            tail.text.erase(0, gOffset);
            head.text.resize(gOffset);
            float headW = gX - head.box.x;
            tail.box.x = gX;
            tail.box.width = head.box.width - headW;
            head.box.width = headW;
            // The insertion can reallocate _runs, so head must not be used after it.
            _runs.insert(_runs.begin() + std::ptrdiff_t(gRun) + 1, std::move(tail));
            ++gRun;
            gOffset = 0;
        }
        float wordW = x - gX;
        // Goes back to the width before the word, so the finished line is aligned without the part
        // that moves down.
        contentW = gContentW;
        finishLine(gRun);
        y += lineH;
        for (size_t i = gRun; i < _runs.size(); ++i) {
            // finishLine stopped at gRun, so these runs have no alignment shift yet and
            // subtracting gX puts the word's start at 0.
            _runs[i].box.x -= gX;
            _runs[i].box.y = y;
        }
        x = contentW = wordW;
        gX = gContentW = 0;
    };
    // Records where a word begins when it does not continue the previous one.
    auto markWordStart = [&](bool appending) {
        if (glued) return;
        // Has to be called before the piece is added: the old text length is the byte where the
        // word starts. It also has to follow wrapFor, which may reset x.
        gRun = appending ? _runs.size() - 1 : _runs.size();
        gOffset = appending ? _runs.back().text.size() : 0;
        gX = x;
        gContentW = contentW;
    };

    for (int si = 0; si < int(_spans.size()); ++si) {
        const RichSpan& span = _spans[size_t(si)];
        anything = true;
        if (span.spriteIndex >= 0) {
            // A sprite is a square of one line height and wraps like a word piece.
            wrapFor(lineH);
            markWordStart(false);
            TextRun r;
            r.kind = TextRun::Kind::SPRITE;
            r.spriteIndex = span.spriteIndex;
            r.hasColor = span.hasColor;
            r.color = span.color;
            r.box = {x, y, lineH, lineH};
            r.span = si;
            _runs.push_back(std::move(r));
            x += lineH;
            contentW = x;
            glued = true;
            continue;
        }
        std::string_view s = span.text;
        size_t pos = 0;
        while (pos < s.size()) {
            if (s[pos] == '\n') {
                newLine();
                ++pos;
                continue;
            }
            size_t wordEnd = pos;
            while (wordEnd < s.size() && s[wordEnd] != ' ' && s[wordEnd] != '\n')
                ++wordEnd;
            size_t pieceEnd = wordEnd;
            // Spaces after a word belong to its piece. The word alone decides whether it fits, but
            // the cursor advances by the whole piece.
            while (pieceEnd < s.size() && s[pieceEnd] == ' ')
                ++pieceEnd;
            std::string_view word = s.substr(pos, wordEnd - pos), piece = s.substr(pos, pieceEnd - pos);
            float wWord = word.empty() ? 0.0f : painter.MeasureText(word, _style).x;
            float wPiece = pieceEnd > wordEnd ? painter.MeasureText(piece, _style).x : wWord;
            if (!word.empty()) wrapFor(wWord);
            // Fetched after wrapFor, which may insert runs or start a line. Runs of finished lines
            // are excluded, so text after a break opens a new run.
            TextRun* last = _runs.size() > lineStart ? &_runs.back() : nullptr;
            bool append = last && last->kind == TextRun::Kind::TEXT && last->span == si;
            if (!word.empty()) markWordStart(append);
            if (append) {
                last->text.append(piece);
                last->box.width = x + wPiece - last->box.x;
            } else {
                TextRun r;
                r.text.assign(piece);
                r.hasColor = span.hasColor;
                r.color = span.color;
                r.box = {x, y, wPiece, lineH};
                r.span = si;
                _runs.push_back(std::move(r));
            }
            if (!word.empty()) contentW = x + wWord;
            x += wPiece;
            // A piece that ends in a space closes its word; without one, the next span's first
            // piece is treated as the same word.
            glued = !word.empty() && pieceEnd == wordEnd;
            pos = pieceEnd;
        }
    }
    finishLine(_runs.size());
    // Rich text that is empty yields no spans and so height 0, while plain empty text still has
    // one span and takes one line.
    float totalH = anything ? y + lineH : 0.0f;
    float shiftY = (box.y - totalH) * alignY;
    if (shiftY != 0)
        for (TextRun& r : _runs)
            r.box.y += shiftY;
    return {maxW, totalH};
}

void Text::OnDraw(UIDrawContext& ctx) {
    Layout(ctx.painter, {ctx.screenRect.width, ctx.screenRect.height}, ctx.pixelsPerUnit);
    Color base = FinalColor(color, ctx.state);
    // Leaves before _style's alignment is overridden, so nothing needs restoring here.
    if (base.a <= 0.0f) return;
    _style.outline = _outline * ctx.pixelsPerUnit;
    _style.size = _laidOutSize;
    // Layout and the setters read alignment from _style, so the values are kept here and put back
    // after the loop; otherwise the next layout would be left/top aligned.
    const TextStyle::Align align = _style.align;
    const TextStyle::VAlign valign = _style.valign;
    // Runs are already placed: each is drawn left/top aligned in its own box.
    _style.align = TextStyle::Align::LEFT;
    _style.valign = TextStyle::VAlign::TOP;
    for (const TextRun& r : _runs) {
        Rect box{ctx.screenRect.x + r.box.x, ctx.screenRect.y + r.box.y, r.box.width, r.box.height};
        Color c = base;
        // A tag replaces the label's colour but not its transparency: tag alpha 0.8 on a label
        // with alpha 0.5 gives 0.4 going into FinalColor.
        if (r.hasColor) c = FinalColor({r.color.r, r.color.g, r.color.b, r.color.a * color.a}, ctx.state);
        if (r.kind == TextRun::Kind::SPRITE) {
            std::string_view path = TextSprites::Get(r.spriteIndex);
            // Icons keep their own colours; only the fade applies.
            if (!path.empty()) ctx.painter.DrawSprite(path, box, {1, 1, 1, base.a});
        } else if (!r.text.empty()) {
            _style.color = c;
            ctx.painter.DrawText(r.text, box, _style);
        }
    }
    _style.align = align;
    _style.valign = valign;
}

} // namespace engine
