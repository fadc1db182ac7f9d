#pragma once
// Where a raster's pixels are: a few rectangles that hold every pixel a draw of it can change, so the painter
// fills those instead of the whole quad. Stage layers and glows are mostly empty or mostly solid, and on a
// software GL every blended pixel costs the same whether it shows or not; solid cores can also be copied
// without blending. Rectangles never overlap; solid ones come first.
#include <SDL.h>

#include <vector>

namespace engine {

struct CoverRect {
    int x = 0, y = 0, w = 0, h = 0; // texture pixels
    bool opaque = false;            // every pixel a filtered draw samples here has alpha 255
};

struct Coverage {
    std::vector<CoverRect> rects; // empty: draw the whole raster as one quad (nothing worth skipping)
    SDL_Rect bounds{};            // the union of rects (the whole raster when rects is empty)
};

// The covered area as triangles in texture pixels, for a turned draw, where rectangles turned one by one
// would leave hairline cracks or double pixels where their edges meet part-way. Each band of rows is one
// polygon whose top and bottom edges carry the corners of the bands above and below, so neighbours share
// every vertex along their common edge. False (and nothing added) when a band is not one run of columns.
struct CoverMesh {
    std::vector<SDL_Point> points; // texture pixels
    std::vector<int> indices;      // three per triangle
    double area = 0;               // texture pixels covered
};
bool MeshOf(const Coverage& coverage, CoverMesh& out);

// The coverage of an RGBA32 surface. Rectangles reach one pixel past the last visible one, so a linearly
// filtered draw loses nothing at the edges; solid cores stay one pixel inside the solid area for the same
// reason. Small rasters, and rasters with nothing to skip, get no rectangles.
Coverage CoverageOf(const SDL_Surface* rgba);

} // namespace engine
