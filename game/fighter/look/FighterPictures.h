#pragma once
// Fighter pictures drawn from the fighter's own rig, so a portrait can never disagree with the fighter in
// battle: the form's look is built and posed at the start of its "Idle" clip, and every part's sprite, with
// its skin tint and its exact place from the posed rig, is copied into one SVG (vector, so it is sharp at
// every size a screen asks for).
//
// Two pictures per form, named after the form's `avatar` in "DataTable/ConfigWarrior":
//   sprites/avatars/<avatar>.svg       bust (head and shoulders) on a glow of the form's power colour,
//                                      the portrait of every tile, card and HUD panel
//   sprites/avatars/full/<avatar>.svg  the whole fighter on a clear ground, the shop's large picture
// `./dev build` runs `vaeloria --portraits` after building, which rewrites the files that changed; a test
// fails when a checked-in picture no longer matches its rig.
#include <string>
#include <vector>

namespace vaeloria {

struct FighterPictures {
    std::string bust, full; // SVG documents; both empty when the look does not build
};

// The two pictures of form `configAsset`. Needs a live engine (objects are made and destroyed).
FighterPictures ComposeFighterPictures(const std::string& configAsset);

struct PictureFile {
    std::string path; // asset path
    std::string svg;
};
// Every picture of every fighter row (table order, bust then full), composed now. Empty when the fighter
// table cannot be read; a form whose look does not build is left out (one log line).
std::vector<PictureFile> ComposeAllFighterPictures();

// `--portraits`: writes ComposeAllFighterPictures() under the assets root, only files whose text changed,
// and prints how many changed. Returns the exit code (0, or 1 when nothing could be composed or a file
// cannot be written).
int WriteFighterPictures();

} // namespace vaeloria
