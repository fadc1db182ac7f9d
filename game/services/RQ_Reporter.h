#pragma once
// The in-game log viewer of developer mode. The façade shows its object only in developer mode; while the
// object is active the program's developer overlay draws the viewer over the game (the window's ImGui
// layer, app/DevOverlay), listing engine::Log::Recent() with a level filter and a search box.
#include "engine/core/Engine.h"

namespace vaeloria {

class RQ_Reporter : public engine::Component {
public:
    // The active viewer, or null (none, or its object is hidden).
    static RQ_Reporter* Visible();

    bool showDebug = false; // lines below INFO
    bool autoScroll = true; // follow new lines
    char filter[128] = {};  // only lines containing this text

    void Awake() override { _current = this; }
    void OnDestroy() override {
        if (_current.Get() == this) _current.Reset();
    }

private:
    static inline engine::Ref<RQ_Reporter> _current;
};

inline RQ_Reporter* RQ_Reporter::Visible() {
    RQ_Reporter* r = _current.Get();
    return r && r->gameObject().activeInHierarchy() ? r : nullptr;
}

} // namespace vaeloria
