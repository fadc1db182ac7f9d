/*
 * Puts a clip into the form an animator plays, with events in time order and target paths turned
 * into indexes. The path list is rebuilt from empty, so stale paths do not survive an edit.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimationClip::Prepare() {
    _nameHash = Animator::StringToHash(name);
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    _paths.clear();
    // Curves and tracks naming the same path share an index: "body", "arm", "body" give 0, 1, 0.
    auto indexOf = [this](const std::string& path) {
        auto it = std::find(_paths.begin(), _paths.end(), path);
        if (it != _paths.end()) return int(it - _paths.begin());
        _paths.push_back(path);
        return int(_paths.size()) - 1;
    };
    for (auto& c : curves)
        c.pathIndex = indexOf(c.path);
    for (auto& t : activeTracks)
        t.pathIndex = indexOf(t.path);
    for (auto& t : spriteTracks)
        t.pathIndex = indexOf(t.path);
}

} // namespace engine
