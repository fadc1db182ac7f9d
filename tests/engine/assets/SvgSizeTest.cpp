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

} // namespace
