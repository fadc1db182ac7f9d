#pragma once
// Where the player wants the on-screen fight controls: for the stick and each of the nine buttons a centre,
// one of three sizes and an opacity. The battle's touch panel builds from it and the layout editor in the
// settings changes it; both work in the battle canvas's units (1080 units high, as wide as the screen's
// shape makes it). Buttons are placed from the bottom-right corner, the stick's resting spot from the
// bottom-left one, so a layout keeps to the thumbs on every screen shape.
//
// Stored as JSON text under the preference "TouchLayout":
//   {"version":1,"controls":[{"name":"ATK","x":-215,"y":190,"size":1,"opacity":1},...]}
// A control missing from the text keeps its default place (a newer game may add buttons). Text that does not
// parse, a value of the wrong type or out of range, or a control that does not fit on the current screen
// makes the whole stored layout unusable: the default is used and one line says why.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace vaeloria {

struct TouchLayoutControl {
    const char* name = "";  // the input button it holds, or STICK
    const char* icon = "";  // under sprites/ui/controls/
    bool fromLeft = false;  // placed from the bottom-left corner (the stick) instead of the bottom-right
    float baseSize = 150;   // canvas units at the middle size
    engine::Vector2 centre; // canvas units from its corner, y up
    int size = 1;           // index into SIZE_SCALES
    float opacity = 1.0f;

    float side() const;
    // Its square in canvas units from the canvas's bottom-left corner, y up, on a canvas `canvasSize` big.
    engine::Rect CanvasRect(engine::Vector2 canvasSize) const;
    // Moves the centre the least distance that puts the whole control on a canvas `canvasSize` big (and the
    // stick's resting spot in the part of the screen where a thumb starts it).
    void KeepOnScreen(engine::Vector2 canvasSize);
};

class TouchLayout {
public:
    static constexpr const char* PREF_KEY = "TouchLayout";
    static constexpr int VERSION = 1;
    static constexpr const char* STICK = "STICK";
    static constexpr int CONTROL_COUNT = 10; // the stick, then the nine buttons
    static constexpr std::array<float, 3> SIZE_SCALES{0.8f, 1.0f, 1.25f};
    static constexpr float MIN_OPACITY = 0.2f;
    static constexpr float CANVAS_HEIGHT = 1080.0f;
    static constexpr float STICK_ZONE = 0.4f; // left fraction of the screen where a thumb starts the stick

    std::array<TouchLayoutControl, CONTROL_COUNT> controls;

    static TouchLayout Default();
    TouchLayoutControl* Find(std::string_view name);
    const TouchLayoutControl* Find(std::string_view name) const;

    std::string ToJson() const;
    // The stored text read over the default; nullopt with the reason in `error` when it is unusable.
    static std::optional<TouchLayout> FromJson(std::string_view text, std::string* error);
    // Every control inside a canvas `canvasSize` big; else false with the first one that is not.
    bool Fits(engine::Vector2 canvasSize, std::string* error) const;

    // The stored layout for a canvas this big, or the default (with one log line when one was stored but is
    // unusable).
    static TouchLayout Load(engine::Vector2 canvasSize);
    // Stores this layout (written to disk with the preferences, like the other settings) and tells the touch
    // panel of a running battle.
    void Store() const;
    // Forgets the stored layout: the default holds again.
    static void Reset();
    // Raised after Store and Reset.
    static engine::Event<>& Changed();
};

} // namespace vaeloria
