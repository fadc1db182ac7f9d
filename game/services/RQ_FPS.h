#pragma once
// The developer mode's frame-time overlay: while enabled, the frame time is smoothed every frame
// (deltaTime += (frame time - deltaTime) * 0.1, real seconds between two drawn frames; between two updates
// when nothing is drawn) and drawn at the top left across the screen,
// white, in a font of screen height / 50 pixels: "16.7 ms (60 fps)".
#include <string>

#include "engine/core/Engine.h"

namespace vaeloria {

class RQ_FPS : public engine::Component {
public:
    float deltaTime = 1.0f / 60.0f; // smoothed frame time, seconds

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The overlay's text for the current value.
    std::string Label() const;
    // Takes one frame-time sample now.
    void Sample();

private:
    int _pass = 0;
    double _lastFrame = -1; // real seconds of the previous update
};

} // namespace vaeloria
