/*
 * Tells the ComponentRegistry how UI components are read from JSON: their type names, the fields
 * that map straight to members, and decoders for values that need more than a copy. DecodeRect and
 * DecodeText go through setters, which may do extra work such as bumping the rect's revision. They
 * share ReadVec2 and ReadScalar, which treat a missing key as success and leave the target alone,
 * so a component keeps its current value for a key the JSON omits. The quoted names are part of
 * the asset format, so renaming one breaks the assets that use it.
 */
#include "engine/widgets/WidgetComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DecodeContext.h"
#include "engine/widgets/BlurPanel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace engine {

namespace {
// Reads `key` as [x, y] into `out` when present; false (with the error reported) when malformed.
bool ReadVec2(const nlohmann::json& j, const char* key, DecodeContext& ctx, bool& present, Vector2& out) {
    // Cleared first because callers reuse one flag for many keys; a stale true would hand the
    // previous key's value to the wrong setter.
    present = false;
    auto it = j.find(key);
    if (it == j.end()) return true;
    DecodeContext::Scope at(ctx, key);
    // The size is checked before the elements are indexed, so [] and [1] are reported and not read
    // out of bounds.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return ctx.Expected("[x, y]", *it);
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    present = true;
    return true;
}

// Reads one bool, string or number, with the check picked by T at compile time. A missing key
// returns true with present false and out unchanged; `what` describes the expected value in the
// error.
template <class T>
bool ReadScalar(const nlohmann::json& j, const char* key, DecodeContext& ctx, bool& present, T& out,
                const char* what) {
    present = false;
    auto it = j.find(key);
    if (it == j.end()) return true;
    DecodeContext::Scope at(ctx, key);
    // get<T> throws on a type it cannot convert, so the type is checked first and a mistake
    // becomes a reported error. Whole numbers pass for a float: 24 reads as 24.0.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return ctx.Expected(what, *it);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return ctx.Expected(what, *it);
    } else {
        if (!it->is_number()) return ctx.Expected(what, *it);
    }
    out = it->get<T>();
    present = true;
    return true;
}

// Applies the keys in a fixed order, whatever their order in the JSON, so later ones win: fill,
// the single anchors, anchor, then pivot, position and size. With "fill": true and "sizeDelta":
// [-40, 0] the node spans its parent but is 40 units narrower. A malformed key stops the decoding,
// with the keys before it already applied.
bool DecodeRect(UIRect& r, const nlohmann::json& j, DecodeContext& ctx) {
    bool has = false;
    bool fill = false;
    if (!ReadScalar(j, "fill", ctx, has, fill, "true or false")) return false;
    if (has && fill) {
        r.SetFillParent();
        r.SetSizeDelta({0, 0});
    }
    Vector2 v;
    if (!ReadVec2(j, "anchorMin", ctx, has, v)) return false;
    if (has) r.SetAnchorMin(v);
    if (!ReadVec2(j, "anchorMax", ctx, has, v)) return false;
    if (has) r.SetAnchorMax(v);
    if (!ReadVec2(j, "anchor", ctx, has, v)) return false; // min = max
    if (has) r.SetAnchors(v, v);
    if (!ReadVec2(j, "pivot", ctx, has, v)) return false;
    if (has) r.SetPivot(v);
    if (!ReadVec2(j, "anchoredPosition", ctx, has, v)) return false;
    if (has) r.SetAnchoredPosition(v);
    if (!ReadVec2(j, "sizeDelta", ctx, has, v)) return false;
    if (has) r.SetSizeDelta(v);
    return true;
}

// s, f and b are reused across keys, so a setter may run only when has is true for its own key;
// after an absent key the local still holds an earlier value. As in DecodeRect, a malformed key
// returns early and the setters already called stay in effect.
bool DecodeText(Text& t, const nlohmann::json& j, DecodeContext& ctx) {
    bool has = false;
    std::string s;
    float f = 0;
    bool b = false;
    if (!ReadScalar(j, "text", ctx, has, s, "a string")) return false;
    if (has) t.SetText(s);
    if (!ReadScalar(j, "font", ctx, has, s, "a font asset path")) return false;
    if (has) t.SetFont(s);
    if (!ReadScalar(j, "fontSize", ctx, has, f, "a number")) return false;
    if (has) t.SetFontSize(f);
    if (!ReadScalar(j, "outline", ctx, has, f, "a number")) return false;
    if (has) t.SetOutline(f);
    if (!ReadScalar(j, "richText", ctx, has, b, "true or false")) return false;
    if (has) t.SetRichText(b);
    if (!ReadScalar(j, "wordWrap", ctx, has, b, "true or false")) return false;
    if (has) t.SetWordWrap(b);
    // SetBestFit takes both values, so the minimum is read first and starts as the current one;
    // with bestFit alone in the JSON the minimum stays as it was.
    float minSize = t.bestFitMinSize();
    if (!ReadScalar(j, "bestFitMinSize", ctx, has, minSize, "a number")) return false;
    if (!ReadScalar(j, "bestFit", ctx, has, b, "true or false")) return false;
    if (has) t.SetBestFit(b, minSize);
    // Both start from the current alignment because SetAlignment sets the pair; giving just
    // "align" keeps the vertical one.
    auto align = t.align();
    auto valign = t.valign();
    if (!ReadScalar(j, "align", ctx, has, s, "LEFT, CENTER or RIGHT")) return false;
    if (has) {
        // The names must match exactly, so "left" is reported as an error.
        if (s == "LEFT")
            align = TextStyle::Align::LEFT;
        else if (s == "CENTER")
            align = TextStyle::Align::CENTER;
        else if (s == "RIGHT")
            align = TextStyle::Align::RIGHT;
        else {
            // ReadScalar's own scope closed when it returned, so the key is entered again for this
            // report. j is const, and its operator[] needs an existing key, which has guarantees
            // here.
            DecodeContext::Scope at(ctx, "align");
            return ctx.Expected("LEFT, CENTER or RIGHT", j["align"]);
        }
    }
    if (!ReadScalar(j, "valign", ctx, has, s, "TOP, MIDDLE or BOTTOM")) return false;
    if (has) {
        if (s == "TOP")
            valign = TextStyle::VAlign::TOP;
        else if (s == "MIDDLE")
            valign = TextStyle::VAlign::MIDDLE;
        else if (s == "BOTTOM")
            valign = TextStyle::VAlign::BOTTOM;
        else {
            DecodeContext::Scope at(ctx, "valign");
            return ctx.Expected("TOP, MIDDLE or BOTTOM", j["valign"]);
        }
    }
    t.SetAlignment(align, valign);
    return true;
}
} // namespace

void RegisterWidgetComponents() {
    // clipChildren is a public member and is bound directly. The anchors, pivot, position and size
    // have setters that bump revision(), so DecodeRect handles them.
    ComponentRegistry::Register<UIRect>("UIRect")
        .Field("clipChildren", &UIRect::clipChildren)
        .Deserialize(DecodeRect);
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode,
               {{"MATCH_WIDTH_OR_HEIGHT", Canvas::ScaleMode::MATCH_WIDTH_OR_HEIGHT},
                {"EXPAND", Canvas::ScaleMode::EXPAND}});
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // color and raycastTarget are declared in Graphic, so &Graphic::color is a member pointer of
    // Graphic; the cast turns it into one of Image, the type being registered. Text and BlurPanel
    // below do the same.
    ComponentRegistry::Register<Image>("Image")
        .Field("color", static_cast<Color Image::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool Image::*>(&Graphic::raycastTarget))
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type,
               {{"SIMPLE", Image::Type::SIMPLE},
                {"SLICED", Image::Type::SLICED},
                {"FILLED", Image::Type::FILLED}})
        .Field("border", &Image::border)
        .Field("fillMethod", &Image::fillMethod,
               {{"HORIZONTAL", FillMethod::HORIZONTAL},
                {"VERTICAL", FillMethod::VERTICAL},
                {"RADIAL_360", FillMethod::RADIAL_360}})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("spriteAspect", &Image::spriteAspect);
    ComponentRegistry::Register<Text>("Text")
        .Field("color", static_cast<Color Text::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool Text::*>(&Graphic::raycastTarget))
        .Deserialize(DecodeText);
    ComponentRegistry::Register<BlurPanel>("BlurPanel")
        .Field("color", static_cast<Color BlurPanel::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool BlurPanel::*>(&Graphic::raycastTarget))
        .Field("strength", &BlurPanel::strength);
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedScale", &Button::pressedScale);

    // Scrolling lists: a scroll area over a content that a layout group arranges and a fitter sizes.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // Sets the TextAnchor names once for the type. The layout groups below bind childAlignment
    // without a table of their own, unlike the enum fields that pass one.
    EnumNames<TextAnchor>::Set({{"UPPER_LEFT", TextAnchor::UPPER_LEFT},
                                {"UPPER_CENTER", TextAnchor::UPPER_CENTER},
                                {"UPPER_RIGHT", TextAnchor::UPPER_RIGHT},
                                {"MIDDLE_LEFT", TextAnchor::MIDDLE_LEFT},
                                {"MIDDLE_CENTER", TextAnchor::MIDDLE_CENTER},
                                {"MIDDLE_RIGHT", TextAnchor::MIDDLE_RIGHT},
                                {"LOWER_LEFT", TextAnchor::LOWER_LEFT},
                                {"LOWER_CENTER", TextAnchor::LOWER_CENTER},
                                {"LOWER_RIGHT", TextAnchor::LOWER_RIGHT}});
    // Padding as [left, right, top, bottom] in canvas units.
    auto decodePadding = [](auto& group, const nlohmann::json& j, DecodeContext& ctx) {
        // Generic over the group type, so the grid and horizontal groups share it. Without a
        // "padding" key the group keeps its current padding.
        auto it = j.find("padding");
        if (it == j.end()) return true;
        DecodeContext::Scope at(ctx, "padding");
        if (!it->is_array() || it->size() != 4) return ctx.Expected("[left, right, top, bottom]", *it);
        // The four entries are checked before the assignment, so a bad one cannot leave the
        // padding half changed.
        for (const auto& v : *it)
            if (!v.is_number()) return ctx.Expected("[left, right, top, bottom]", *it);
        group.padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                         (*it)[3].get<float>()};
        return true;
    };
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint,
               {{"FLEXIBLE", GridLayoutGroup::Constraint::FLEXIBLE},
                {"FIXED_COLUMN_COUNT", GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT},
                {"FIXED_ROW_COUNT", GridLayoutGroup::Constraint::FIXED_ROW_COUNT}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("childAlignment", static_cast<TextAnchor GridLayoutGroup::*>(&LayoutGroup::childAlignment))
        .Deserialize([decodePadding](GridLayoutGroup& g, const nlohmann::json& j, DecodeContext& ctx) {
            // decodePadding is captured by value because it is a local of
            // RegisterWidgetComponents, so the callback does not depend on that local after the
            // function returns.
            return decodePadding(g, j, ctx);
        });
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("spacing", static_cast<float HorizontalLayoutGroup::*>(&LinearLayoutGroup::spacing))
        .Field("childAlignment",
               static_cast<TextAnchor HorizontalLayoutGroup::*>(&LayoutGroup::childAlignment))
        .Deserialize([decodePadding](HorizontalLayoutGroup& g, const nlohmann::json& j, DecodeContext& ctx) {
            return decodePadding(g, j, ctx);
        });
    // Both axes carry their own copy of the names table, so a new FitMode needs a row in each.
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit,
               {{"UNCONSTRAINED", ContentSizeFitter::FitMode::UNCONSTRAINED},
                {"PREFERRED_SIZE", ContentSizeFitter::FitMode::PREFERRED_SIZE}})
        .Field("verticalFit", &ContentSizeFitter::verticalFit,
               {{"UNCONSTRAINED", ContentSizeFitter::FitMode::UNCONSTRAINED},
                {"PREFERRED_SIZE", ContentSizeFitter::FitMode::PREFERRED_SIZE}});
}

} // namespace engine
