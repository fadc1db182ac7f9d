#pragma once
// A label. The string is UTF-8; with richText on, <color> and <sprite> tags are honoured (see RichText).
// Font size and outline are in canvas units and scale with the canvas. Layout splits the text into runs
// (plain text pieces of one colour on one line, and inline icons as tall as the line), word-wrapping inside
// the rect's width when wordWrap is on. With bestFit, the size shrinks in whole pixels (down to
// bestFitMinSize) until the text fits the rect. Runs are cached: layout happens again only when a setter
// changed something or the rect's pixel size or the canvas scale changed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RichText.h"

namespace engine {

struct TextRun {
    enum class Kind { TEXT, SPRITE };
    Kind kind = Kind::TEXT;
    std::string text;      // TEXT only
    int spriteIndex = -1;  // SPRITE only
    bool hasColor = false; // false: the Text's own colour
    Color color;
    Rect box;     // screen pixels relative to the rect's top-left, y down
    int span = 0; // the rich span it came from
};

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string_view utf8);
    const std::string& font() const { return _style.font; }
    void SetFont(std::string_view assetPath);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float canvasUnits);
    TextStyle::Align align() const { return _style.align; }
    TextStyle::VAlign valign() const { return _style.valign; }
    void SetAlignment(TextStyle::Align align, TextStyle::VAlign valign);
    float outline() const { return _outline; } // canvas units; 0 none
    void SetOutline(float canvasUnits);
    bool richText() const { return _richText; }
    void SetRichText(bool enabled);
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool enabled);
    bool bestFit() const { return _bestFit; }
    float bestFitMinSize() const { return _bestFitMin; }
    void SetBestFit(bool enabled, float minSizeCanvasUnits = 12.0f);

    // Lays the text out for a box of `boxPx` screen pixels at `pixelsPerUnit`; a no-op when nothing changed.
    void Layout(Painter& painter, Vector2 boxPx, float pixelsPerUnit);
    const std::vector<TextRun>& runs() const { return _runs; }
    float laidOutSizePx() const { return _laidOutSize; } // font size in pixels after best fit
    Vector2 laidOutExtent() const { return _extent; }    // pixel width of the widest line, total height
    int layoutCount() const { return _layoutCount; }

    void OnDraw(UIDrawContext& context) override;

private:
    void Touch() { ++_revision; }
    Vector2 LayoutAt(Painter& painter, Vector2 boxPx, float sizePx);

    std::string _text;
    float _fontSize = 36.0f;
    float _outline = 0.0f;
    bool _richText = true;
    bool _wordWrap = true;
    bool _bestFit = false;
    float _bestFitMin = 12.0f;
    TextStyle _style; // font and alignment live here; size, colour and outline are set per layout / draw

    uint32_t _revision = 1;
    uint32_t _laidOutRevision = 0;
    Vector2 _laidOutBox{-1, -1};
    float _laidOutScale = -1;
    float _laidOutSize = 0;
    Vector2 _extent;
    int _layoutCount = 0;
    std::vector<RichSpan> _spans;
    std::vector<TextRun> _runs;
};

} // namespace engine
