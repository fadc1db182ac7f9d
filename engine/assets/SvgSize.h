#pragma once
// The size an SVG document declares on its root element, read from the text without parsing or rasterising
// the drawing, so a sprite's natural size is known before it is first drawn (rasterising a full-screen
// backdrop only to learn its size costs as much as drawing it). Sizes are what the image loader gives a
// document drawn at its own size: width and height rounded up to whole pixels; with neither given, the
// viewBox's. Only plain numbers and "px" are read: other units, percentages, one of the two missing, or
// text that is not an SVG yield nothing, and the caller rasterises the document to learn its size.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SvgSize {
    int width = 0, height = 0;
    bool operator==(const SvgSize&) const = default;
};

std::optional<SvgSize> ReadSvgSize(std::string_view document);

// The document cut down to one part of it: (x, y, w, h) as fractions of its whole size. The root's width and
// height become the part's and its viewBox the matching part of the drawing, so the loader draws only that
// part, at the scale it would draw the whole at that many pixels per unit. Nothing when the fractions leave
// the document or its size is not one ReadSvgSize reads for sure.
std::optional<std::string> SvgPart(std::string_view document, double x, double y, double w, double h);

} // namespace engine
