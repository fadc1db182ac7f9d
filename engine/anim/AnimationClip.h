#pragma once
// One clip of a cut-out rig: curves on child transforms, on/off tracks (attack boxes), sprite swaps and named
// events, over `length` seconds. Every target is named by a path relative to the animator's object
// ("body/arm_l/hand"; "" is the animator's object itself). Clips are immutable once added to a controller.
// The JSON form is documented in AnimatorController.h and docs/anim.md.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {

// What a transform curve writes.
enum class CurveProperty {
    X,        // localPosition.x, world units
    Y,        // localPosition.y, world units
    ROTATION, // localRotation, degrees counter-clockwise
    SCALE_X,  // localScale.x
    SCALE_Y,  // localScale.y
};

struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::X;
    AnimationCurve curve;
    int pathIndex = -1; // into AnimationClip::paths(), set by Prepare
};

struct ActiveKey {
    float time = 0.0f;
    bool active = false;
};
// Switches a child object on and off; this is how attack boxes are shown to the physics queries.
struct ActiveTrack {
    std::string path;
    std::vector<ActiveKey> keys; // strictly increasing times; before the first key, the first value holds
    int pathIndex = -1;
};

struct SpriteKey {
    float time = 0.0f;
    std::string sprite; // asset path, e.g. "sprites/hero/hand_fist.svg"
};
// Swaps the sprite of a child: delivered through Animator::SetSpriteSink, or as a "SetSprite" message.
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;
    int pathIndex = -1;
};

// On firing: gameObject().SendMessage(functionName, arg) on the animator's object.
struct AnimationEvent {
    float time = 0.0f; // seconds, 0..length
    std::string functionName;
    MessageArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f; // seconds, > 0
    bool loop = false;   // false: clamps at the end (IsFinished); true: wraps to 0
    std::vector<TransformCurve> curves;
    std::vector<ActiveTrack> activeTracks;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<AnimationEvent> events;

    // Sorts events by time (stable, so equal times keep their authored order), gathers the distinct target
    // paths and computes the name hash. AnimatorController::AddClip calls it; call again after edits.
    void Prepare();

    int nameHash() const { return _nameHash; }
    // Distinct target paths; each curve and track indexes into it, so an animator binds each path once.
    const std::vector<std::string>& paths() const { return _paths; }

private:
    int _nameHash = 0;
    std::vector<std::string> _paths;
};

} // namespace engine
