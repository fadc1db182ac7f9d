#include "engine/assets/SvgSize.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
constexpr double MAX_SIDE = 16384; // larger than any texture: a document claiming more is not believed

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Attribute `name` written at `at` in the tag text `tag`: where its quoted value starts and where its closing
// quote is. NOT_HERE when `at` starts no such attribute ("stroke-width" is not "width"), BROKEN when its
// value is not quoted to the end.
constexpr size_t NOT_HERE = std::string_view::npos, BROKEN = std::string_view::npos - 1;
std::pair<size_t, size_t> AttributeAt(std::string_view tag, size_t at, std::string_view name) {
    if ((at > 0 && !IsSpace(tag[at - 1])) || tag.substr(at, name.size()) != name) return {NOT_HERE, 0};
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i]))
        ++i;
    if (i >= tag.size() || tag[i] != '=') return {NOT_HERE, 0};
    ++i;
    while (i < tag.size() && IsSpace(tag[i]))
        ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {BROKEN, 0};
    const size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return {BROKEN, 0};
    return {i + 1, end};
}

// The value of attribute `name` in the tag text `tag`, without its quotes; nothing when it is absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const auto [value, end] = AttributeAt(tag, at, name);
        if (value == NOT_HERE) continue;
        if (value == BROKEN) return std::nullopt;
        return tag.substr(value, end - value);
    }
    return std::nullopt;
}

// A number at the start of `text`; `rest` is what follows it.
std::optional<double> Number(std::string_view text, std::string_view& rest) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+') ++i; // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    rest = text.substr(size_t(end - text.data()));
    return v;
}

// A length in pixels: a plain number, or one with "px".
std::optional<double> Length(std::string_view text) {
    std::string_view rest;
    auto v = Number(text, rest);
    if (!v) return std::nullopt;
    if (rest.starts_with("px")) rest.remove_prefix(2);
    for (char c : rest)
        if (!IsSpace(c)) return std::nullopt;
    return v;
}

std::optional<SvgSize> Rounded(double w, double h) {
    if (!(w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE)) return std::nullopt;
    return SvgSize{int(std::ceil(w)), int(std::ceil(h))};
}

// The root element's attribute text: the first "<svg" tag (a prolog, comments or a doctype may come before
// it), between the name and the closing '>'. Nothing when there is no whole root tag.
std::optional<std::string_view> RootTag(std::string_view document) {
    size_t start = document.find("<svg");
    while (start != std::string_view::npos && start + 4 < document.size() && !IsSpace(document[start + 4]) &&
           document[start + 4] != '>')
        start = document.find("<svg", start + 1);
    if (start == std::string_view::npos || start + 4 >= document.size()) return std::nullopt;
    const size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    return document.substr(start + 4, end - start - 4);
}

// The four numbers of a viewBox ("minx miny width height", spaces or commas between).
std::optional<std::array<double, 4>> ViewBox(std::string_view box) {
    std::array<double, 4> v{};
    std::string_view rest = box;
    for (double& x : v) {
        while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == ','))
            rest.remove_prefix(1);
        auto n = Number(rest, rest);
        if (!n) return std::nullopt;
        x = *n;
    }
    return v;
}

// How the root tag places the drawing: the document's own size in pixels (its width and height, else its
// viewBox's) and the viewBox mapped onto it (the size itself when it has none). Nothing when the size is not
// stated for sure; `badView` when a viewBox is there but does not read.
struct Placing {
    double width = 0, height = 0;
    std::array<double, 4> view{};
    bool badView = false;
};
std::optional<Placing> PlacingOf(std::string_view tag) {
    const auto width = Attribute(tag, "width"), height = Attribute(tag, "height"),
               box = Attribute(tag, "viewBox");
    const auto v = box ? ViewBox(*box) : std::nullopt;
    Placing p;
    p.badView = box && !v;
    if (width && height) {
        const auto w = Length(*width), h = Length(*height);
        if (!w || !h) return std::nullopt;
        p.width = *w, p.height = *h;
    } else if (width || height || !v) {
        return std::nullopt; // one side missing: the loader would fill it from the drawing
    } else {
        p.width = (*v)[2], p.height = (*v)[3];
    }
    if (!Rounded(p.width, p.height)) return std::nullopt;
    p.view = v.value_or(std::array<double, 4>{0, 0, p.width, p.height});
    return p;
}
} // namespace

std::optional<SvgSize> ReadSvgSize(std::string_view document) {
    const auto root = RootTag(document);
    const auto placing = root ? PlacingOf(*root) : std::nullopt;
    return placing ? Rounded(placing->width, placing->height) : std::nullopt;
}

std::optional<std::string> SvgPart(std::string_view document, double x, double y, double w, double h) {
    if (!(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1 + 1e-9 && y + h <= 1 + 1e-9)) return std::nullopt;
    const auto root = RootTag(document);
    const auto placing = root ? PlacingOf(*root) : std::nullopt;
    if (!placing || placing->badView) return std::nullopt; // a size the text states for sure, or none of this
    const std::string_view tag = *root;
    const double dw = placing->width, dh = placing->height;
    const std::array<double, 4>& view = placing->view;
    // The root tag again, without the attributes that place the drawing; new ones follow.
    std::string kept;
    for (size_t i = 0; i < tag.size();) {
        bool dropped = false;
        for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
            const auto [value, end] = AttributeAt(tag, i, name);
            if (value == NOT_HERE) continue;
            if (value == BROKEN) return std::nullopt;
            i = end + 1;
            dropped = true;
            break;
        }
        if (!dropped) kept += tag[i++];
    }
    char placed[256];
    std::snprintf(
        placed, sizeof placed,
        " width=\"%.6f\" height=\"%.6f\" viewBox=\"%.6f %.6f %.6f %.6f\" preserveAspectRatio=\"none\"",
        w * dw, h * dh, view[0] + x * view[2], view[1] + y * view[3], w * view[2], h * view[3]);
    const size_t at = size_t(tag.data() - document.data());
    std::string out;
    out.reserve(document.size() + 128);
    out.append(document.substr(0, at));
    out.append(placed);
    out.append(kept);
    out.append(document.substr(at + tag.size()));
    return out;
}

} // namespace engine
