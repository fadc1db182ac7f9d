#pragma once
// Buttons in UI templates name the handler they call: a node with a Button and a UIHandler
// {"handler": "OnSelectMode", "arg": 1} calls its screen's OnSelectMode(1) when clicked. Screens list their
// handlers by name (HandlerMap); BindHandlers wires every UIHandler below a screen's root once, when the
// screen is created. A handler name the screen does not have logs one line and leaves the button inert.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace vaeloria {

class UIHandler : public engine::Component {
public:
    std::string handler; // e.g. "OnBack"
    int arg = 0;         // passed to handlers that take one (mode buttons)
};

using HandlerMap = std::unordered_map<std::string, std::function<void(int)>>;

// Wires every UIHandler under `root` (inactive ones included) to `handlers`. `owner` names the screen in
// the log line for an unknown handler. Returns the number of buttons left without a handler.
int BindHandlers(engine::GameObject& root, const HandlerMap& handlers, const std::string& owner);

void RegisterUIHandlerComponent();

} // namespace vaeloria
