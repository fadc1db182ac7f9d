#include "engine/assets/SvgSize.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
constexpr double MAX_SIDE = 16384; // larger than any texture: a document claiming more is not believed

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` in the tag text `tag`, without its quotes; nothing when it is absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue; // "stroke-width" is not "width"
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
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
} // namespace

std::optional<SvgSize> ReadSvgSize(std::string_view document) {
    // The root element: the first "<svg" tag (a prolog, comments or a doctype may come before it).
    size_t start = document.find("<svg");
    while (start != std::string_view::npos && start + 4 < document.size() && !IsSpace(document[start + 4]) &&
           document[start + 4] != '>')
        start = document.find("<svg", start + 1);
    if (start == std::string_view::npos || start + 4 >= document.size()) return std::nullopt;
    const size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = document.substr(start + 4, end - start - 4);

    const auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width && height) {
        const auto w = Length(*width), h = Length(*height);
        if (!w || !h) return std::nullopt;
        return Rounded(*w, *h);
    }
    if (width || height) return std::nullopt; // the loader would fill the other from the drawing
    const auto box = Attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    double v[4];
    std::string_view rest = *box;
    for (double& x : v) {
        while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == ','))
            rest.remove_prefix(1);
        auto n = Number(rest, rest);
        if (!n) return std::nullopt;
        x = *n;
    }
    return Rounded(v[2], v[3]);
}

} // namespace engine
