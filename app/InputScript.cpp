/*
 * Turns a text script into a list of commands and plays them against the running game, sending
 * input through the engine's own input and UI systems. Load reads the file and Parse checks every
 * line before anything runs, so a script with a bad line never starts. Tick then works from _next
 * onwards once per frame, and leaves _next in place while a line is still waiting. _waitUntil
 * holds the deadline of the current line and _keyUp a key still to be released. A failure stores
 * its text in _failure and leaves _next unmoved, so done() stays false.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// of UTF-8 text can be where char is signed. Only single bytes are changed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Stripping \r lets scripts with Windows line endings parse the same way. Text of blanks alone
// gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// `wanted` must already be lower case, since only the button's side is lowered here. The whole
// name or text has to match, not a part of it.
bool Matches(engine::Button* b, const std::string& wanted) {
    if (Lower(b->gameObject().name) == wanted) return true;
    for (engine::Text* t : b->gameObject().GetComponentsInChildren<engine::Text>())
        if (Lower(t->text()) == wanted) return true;
    return false;
}

// Walks up the parents from `go`, so an object counts as being under itself; a null `go` gives
// false.
bool IsUnder(engine::GameObject* go, engine::GameObject* root) {
    for (engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// The name that expect compares with: an open dialog hides the view beneath it from the script.
std::string Top() {
    if (BaseDialog* d = DialogManager::I()->TopDialog()) return DialogIndexName(d->dialogID);
    if (View* v = ViewManager::I()->shownView()) return ViewIndexName(v->viewID);
    return "no view";
}
} // namespace

std::string InputScript::OnScreen() {
    std::string s;
    if (View* v = ViewManager::I()->shownView())
        s = ViewIndexName(v->viewID);
    else
        s = "no view (switching to " + ViewIndexName(ViewManager::I()->currentViewIndex) + ")";
    for (auto& d : DialogManager::I()->dialogStack)
        if (d) s += " + " + DialogIndexName(d->dialogID);
    std::string labels;
    for (engine::Button* b : MenuNavigation::PressableButtons()) {
        std::string label = b->gameObject().name;
        if (auto* t = b->gameObject().GetComponentInChildren<engine::Text>(); t && !t->text().empty())
            label = t->text();
        labels += (labels.empty() ? "" : ", ") + label;
    }
    return s + "; buttons: " + (labels.empty() ? "none" : labels);
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "input script " + path + " line 0: cannot open the file";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

// Splits a line at its first blank, so "tap  Play Now" gives the command "tap" and the argument
// "Play Now". A # starts a comment only at the start of a line; later on it belongs to the
// argument. Blank and comment lines still count, so reported numbers match the file.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    script._name = name;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find_first_of(" \t");
        std::string cmd = line.substr(0, space);
        std::string arg = space == std::string::npos ? "" : Trim(line.substr(space));
        Line l;
        l.number = number;
        l.arg = arg;
        l.source = line;
        auto bad = [&](const std::string& why) {
            error =
                "input script " + name + " line " + std::to_string(number) + ": " + why + " (" + line + ")";
            return std::nullopt;
        };
        if (cmd == "wait") {
            l.kind = Line::Kind::WAIT;
            char* end = nullptr;
            l.seconds = std::strtof(arg.c_str(), &end);
            // strtof stops at the first character it cannot use, so "1.5" leaves `end` at the
            // terminator while "1.5s" leaves it on the s and is refused.
            if (arg.empty() || *end != '\0' || l.seconds < 0) return bad("wait needs a number of seconds");
        } else if (cmd == "tap" || cmd == "key" || cmd == "expect" || cmd == "shot") {
            if (arg.empty()) return bad(cmd + " needs an argument");
            l.kind = cmd == "tap"      ? Line::Kind::TAP
                     : cmd == "key"    ? Line::Kind::KEY
                     : cmd == "expect" ? Line::Kind::EXPECT
                                       : Line::Kind::SHOT;
            // Checked here so that Tick can look the name up again without handling an unknown
            // key.
            if (l.kind == Line::Kind::KEY && SDL_GetScancodeFromName(arg.c_str()) == SDL_SCANCODE_UNKNOWN)
                return bad("unknown key name");
        } else {
            return bad("unknown command '" + cmd + "'");
        }
        script._lines.push_back(std::move(l));
    }
    return script;
}

// Returns false so that Tick can pass the result straight on.
bool InputScript::Fail(const Line& line, const std::string& why) {
    _failure = "input script " + _name + " line " + std::to_string(line.number) + " (" + line.source +
               "): " + why + "; on screen: " + OnScreen();
    return false;
}

bool InputScript::Tick(engine::Engine& engine) {
    auto& input = engine.Service<engine::InputSystem>();
    // The release comes one Tick after the press, so the engine gets a step with the key held.
    // done() counts a pending release as unfinished, so a script ending in key still lets go.
    if (_keyUp) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.scancode = SDL_Scancode(_keyUp);
        input.HandleEvent(e);
        _keyUp = 0;
        return true; // one command a frame at most after a key
    }
    const double now = engine::Time::time;
    while (_next < _lines.size()) {
        const Line& line = _lines[_next];
        // A negative _waitUntil marks a line on its first try. Later frames must not set the
        // deadline again, or it would keep moving away.
        const bool retrying = _waitUntil >= 0;
        switch (line.kind) {
        case Line::Kind::WAIT:
            if (!retrying) _waitUntil = now + line.seconds;
            // The small slack absorbs rounding: 0.1 stored as a float is slightly more than 0.1,
            // which could otherwise cost an extra frame.
            if (now + 1e-6 < _waitUntil) return true;
            break;
        case Line::Kind::TAP: {
            std::string wanted = Lower(line.arg);
            // The top dialog's or view's buttons first, then any other on screen (the battle's pause
            // button); the hit test below keeps out whatever is hidden or covered.
            // Nothing is pressed while a view switch or a scene change is under way.
            std::vector<engine::Button*> candidates = MenuNavigation::PressableButtons();
            if (ViewManager::I()->shownView())
                for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
                    if (b->gameObject().activeInHierarchy() && b->enabled() && b->IsInteractable() &&
                        b->rect())
                        candidates.push_back(b);
            auto& ui = engine.Service<engine::UISystem>();
            // Layout has to be current before the rectangles are read and the hit test runs, or
            // the tap could use old positions.
            ui.UpdateLayout();
            engine::Button* target = nullptr;
            engine::Vector2 c;
            for (engine::Button* b : candidates) {
                if (!Matches(b, wanted)) continue;
                engine::Rect r = b->rect()->screenRect();
                c = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                engine::Graphic* hit = ui.Raycast(c);
                // The topmost graphic at the button's centre must be the button or one of its
                // children, such as its label. A panel lying over it belongs elsewhere in the
                // tree, so that button is passed over and the next match is tried.
                if (hit && IsUnder(&hit->gameObject(), &b->gameObject())) {
                    target = b;
                    break;
                }
            }
            if (target) {
                ui.PointerDown(91, c);
                ui.PointerUp(91, c);
            }
            if (!target) {
                // A tap first tried at 20.0 fails at 30.0 if no button has matched by then.
                if (!retrying) _waitUntil = now + WAIT_LIMIT;
                if (now < _waitUntil) return true;
                return Fail(line, "no visible button '" + line.arg + "' to tap");
            }
            break;
        }
        case Line::Kind::KEY: {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_GetScancodeFromName(line.arg.c_str());
            input.HandleEvent(e);
            _keyUp = int(e.key.keysym.scancode);
            _waitUntil = -1;
            ++_next;
            return true;
        }
        case Line::Kind::EXPECT:
            // Unlike tap, this comparison is case-sensitive.
            if (Top() != line.arg) {
                if (!retrying) _waitUntil = now + WAIT_LIMIT;
                if (now < _waitUntil) return true;
                return Fail(line, "expected " + line.arg + ", found " + Top());
            }
            break;
        case Line::Kind::SHOT:
            if (!takeShot) {
                engine::Log::Info("[InputScript] line " + std::to_string(line.number) +
                                  ": no screenshot in a headless run");
            } else if (!takeShot(line.arg)) {
                return Fail(line, "could not write the screenshot");
            }
            break;
        }
        // Clearing the deadline gives the next line its own full waiting time.
        _waitUntil = -1;
        ++_next;
        // Other finished lines fall through to the next in the same frame, so an expect that is
        // met and the shot after it see the same state.
        if (line.kind == Line::Kind::TAP) return true; // let the tap take effect before the next line
    }
    return false;
}

} // namespace vaeloria
