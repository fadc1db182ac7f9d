// The game's code lands under game/, one folder per subsystem; this file keeps the library non-empty
// until the first subsystem arrives.
#include "AppVersion.h"

namespace vaeloria {
const char* GameVersion() {
    return VAELORIA_VERSION;
}
} // namespace vaeloria
