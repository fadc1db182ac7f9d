#pragma once
// The UI script runner behind --input-script: one command a line, played against the running game.
//   wait SECONDS   let SECONDS of game time pass
//   tap LABEL      press the visible, interactable button whose text or object name is LABEL (any case)
//   key NAME       press and release an SDL key ("Escape", "Return", "Up")
//   expect VIEW    the top dialog, or with none open the current view, is VIEW (a ViewIndex or dialog name)
//   shot FILE      save a screenshot (windowed runs; a headless run notes it and goes on)
//   # ...          a comment; blank lines are skipped
// tap and expect wait up to WAIT_LIMIT seconds of game time for their button or view to appear (a tap also
// waits for a view switch or scene change to finish), so scripts need no waits for transitions. A line that
// cannot be carried out ends the run with exit status 4.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace vaeloria {

class InputScript {
public:
    static constexpr int EXIT_FAILED = 4;
    static constexpr int EXIT_BAD_SCRIPT = 2;
    static constexpr float WAIT_LIMIT = 10.0f;

    struct Line {
        int number = 0;
        enum class Kind { WAIT, TAP, KEY, EXPECT, SHOT } kind = Kind::WAIT;
        std::string arg;
        float seconds = 0;
        std::string source;
    };

    // Reads FILE; on a missing file or a bad line returns nullopt and sets `error` (naming the line).
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);

    // Called once per frame before the engine steps. Returns false once the script has ended (done() true)
    // or failed (failure() set).
    bool Tick(engine::Engine& engine);
    bool done() const { return _next >= _lines.size() && !_keyUp; }
    const std::string& failure() const { return _failure; }
    const std::vector<Line>& lines() const { return _lines; }

    // Saves a screenshot; empty in headless runs.
    std::function<bool(const std::string&)> takeShot;

    // What is on screen: "SelectModeView", or "MenuView + YesNoDialog" with a dialog open.
    static std::string OnScreen();

private:
    bool Fail(const Line& line, const std::string& why);
    std::string _name;
    std::vector<Line> _lines;
    size_t _next = 0;
    double _waitUntil = -1; // game time the current wait or retry ends
    int _keyUp = 0;         // scancode to release next frame, 0 for none
    std::string _failure;
};

} // namespace vaeloria
