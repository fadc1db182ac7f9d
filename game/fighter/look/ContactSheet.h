#pragma once
#include <string>

namespace vaeloria {

// Renders every clip of fighter form `fighterId` as a row of frames sampled across the clip, attack boxes
// red and the body box green, each row labelled with the clip name and length, into one PNG (off-screen;
// works under the dummy video driver). Returns the process exit code: 0, or 1 on an unknown form, a look
// that does not build, or a PNG that cannot be written.
int RenderContactSheet(const std::string& pngPath, int fighterId);

} // namespace vaeloria
