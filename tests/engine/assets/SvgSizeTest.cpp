// The declared size of an SVG read from its text must be the size the image loader rasterises it at when
// drawn at its own size: a sprite's natural size feeds nine-slice borders and pixels-per-unit, so a
// disagreement would misplace art. Every case is checked against the loader itself.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SvgSize.h"

namespace {

using engine::ReadSvgSize;
using engine::SvgSize;

// What the loader makes of `document` at its natural size; nothing when it cannot load it.
std::optional<SvgSize> LoaderSize(const std::string& document) {
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), int(document.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return std::nullopt;
    SvgSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

const char* BODY = R"(<rect x="1" y="1" width="5" height="5" stroke-width="3" fill="#fff"/></svg>)";

TEST(SvgSizeTest, ReadsTheSizeTheLoaderDrawsAt) {
    struct Case {
        const char* root;
        SvgSize size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 12 8">)", {120, 80}},
        {R"(<?xml version="1.0"?><!-- art --><svg width='64px' height = "32">)", {64, 32}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="99.2" height="10.01">)", {100, 11}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0, 0, 300 150">)", {300, 150}},
        {"<svg\n  height=\"40\"\n  stroke-width=\"9\" width=\"20\">", {20, 40}},
    };
    for (const Case& c : cases) {
        const std::string doc = std::string(c.root) + BODY;
        EXPECT_EQ(ReadSvgSize(doc), std::optional(c.size)) << c.root;
        EXPECT_EQ(LoaderSize(doc), std::optional(c.size)) << "the loader disagrees with the case: " << c.root;
    }
}

TEST(SvgSizeTest, LeavesToTheLoaderWhatItCannotReadForSure) {
    for (const char* root : {
             R"(<svg width="10cm" height="5cm">)",  // other units
             R"(<svg width="100%" height="100%">)", // relative to a viewport
             R"(<svg width="64">)",                 // one side from the drawing
             R"(<svg>)",                            // nothing declared
             R"(<svg width="0" height="10">)",      // empty
             R"(<svg width="-5" height="10">)",     // negative
             R"(<svg width="99999" height="10">)",  // beyond any texture
             R"(<svg width="abc" height="10">)",    // not a number
             R"(<svg width="10 height="10">)",      // broken quoting
             R"(<svgfoo width="10" height="10">)",  // another element
         })
        EXPECT_EQ(ReadSvgSize(std::string(root) + BODY), std::nullopt) << root;
    EXPECT_EQ(ReadSvgSize(R"(<svg width="10" height="10")"), std::nullopt); // the tag never ends
    EXPECT_EQ(ReadSvgSize(""), std::nullopt);
    EXPECT_EQ(ReadSvgSize("\x89PNG\r\n\x1a\n"), std::nullopt);
}

TEST(SvgSizeTest, EveryShippedSvgReadsAsTheLoaderDrawsIt) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VAELORIA_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto read = ReadSvgSize(doc);
        ASSERT_TRUE(read.has_value()) << entry.path();
        EXPECT_EQ(read, LoaderSize(doc)) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// `document` drawn at w × h pixels, as RGBA bytes; empty when it does not load.
std::vector<uint8_t> Raster(const std::string& document, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), int(document.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::vector<uint8_t> out;
    if (rgba && rgba->w == w && rgba->h == h)
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            out.insert(out.end(), row, row + w * 4);
        }
    SDL_FreeSurface(rgba);
    return out;
}

std::string Shipped(const char* path) {
    std::ifstream in(std::filesystem::path(VAELORIA_SOURCE_DIR) / "assets" / path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

TEST(SvgPartTest, APartDrawsThePixelsTheWholeHasThere) {
    // Backdrops bigger than the screen are drawn a part at a time: the part must match the whole exactly
    // where it lies, or the camera would see the art shift when a new part replaces the old.
    struct Case {
        const char* sprite;
        int fullW, fullH, x, y, w, h;
    } cases[] = {
        {"sprites/stages/orbital/planet.svg", 640, 640, 0, 0, 320, 320},
        {"sprites/stages/orbital/stars.svg", 640, 320, 0, 96, 400, 224},
        {"sprites/stages/orbital/deck.svg", 760, 84, 200, 0, 560, 84},
    };
    for (const Case& c : cases) {
        const std::string doc = Shipped(c.sprite);
        const auto part = engine::SvgPart(doc, double(c.x) / c.fullW, double(c.y) / c.fullH,
                                          double(c.w) / c.fullW, double(c.h) / c.fullH);
        ASSERT_TRUE(part) << c.sprite;
        const std::vector<uint8_t> whole = Raster(doc, c.fullW, c.fullH), cut = Raster(*part, c.w, c.h);
        ASSERT_FALSE(whole.empty() || cut.empty()) << c.sprite;
        int off = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w * 4; ++x)
                off += std::abs(int(cut[size_t(y * c.w * 4 + x)]) -
                                int(whole[size_t((c.y + y) * c.fullW * 4 + c.x * 4 + x)])) > 2;
        EXPECT_LE(off, c.w * c.h * 4 / 1000) << c.sprite << ": channels off by more than 2 levels";
    }
}

TEST(SvgPartTest, RefusesPartsOutsideTheDocumentAndSizesItCannotRead) {
    const std::string doc = std::string(R"(<svg width="100" height="50" viewBox="0 0 10 5">)") + BODY;
    EXPECT_TRUE(engine::SvgPart(doc, 0, 0, 1, 1));
    EXPECT_FALSE(engine::SvgPart(doc, 0.5, 0, 0.6, 1)); // past the right edge
    EXPECT_FALSE(engine::SvgPart(doc, -0.1, 0, 0.5, 1));
    EXPECT_FALSE(engine::SvgPart(doc, 0, 0, 0, 1));
    EXPECT_FALSE(engine::SvgPart(std::string(R"(<svg width="10cm" height="5cm">)") + BODY, 0, 0, 0.5, 0.5));
    // The part keeps the root's other attributes and states its own placement once.
    const std::string part = *engine::SvgPart(doc, 0.5, 0.2, 0.5, 0.4);
    EXPECT_NE(
        part.find(R"(width="50.000000" height="20.000000" viewBox="5.000000 1.000000 5.000000 2.000000")"),
        std::string::npos)
        << part;
    EXPECT_EQ(part.find("width=\"100\""), std::string::npos) << part;
    EXPECT_NE(part.find("stroke-width=\"3\""), std::string::npos) << "the drawing itself is untouched";
}

} // namespace
