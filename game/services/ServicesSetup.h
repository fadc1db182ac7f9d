#pragma once
// The façade's object as the boot scene places it: RQ_Interface with the two ad wrappers, remote
// configuration, notifications, the frame-time overlay (off until developer mode), the log viewer object
// and the house-advert screen of the desktop networks. Everything on it lives as long as the façade.
#include <string>

#include "engine/core/Engine.h"

namespace vaeloria {

class RQ_Interface;

struct ServicesTemplate {
    bool devMode = false;  // the façade's template value (the command line's --dev-mode)
    std::string previewAd; // "interstitial", "rewarded" or "banner": shown soon after start (--preview-ad)
};

RQ_Interface* BuildServices(engine::Transform* parent, const ServicesTemplate& values = {});

// What the program sets before the boot scene builds (the command line).
inline ServicesTemplate& ServicesDefaults() {
    static ServicesTemplate values;
    return values;
}

} // namespace vaeloria
