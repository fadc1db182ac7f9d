/*
 * Connects buttons to their screen's functions by the handler name stored beside each button, and
 * registers the component that holds that name.
 */
#include "game/ui/UIHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"

namespace vaeloria {

int BindHandlers(engine::GameObject& root, const HandlerMap& handlers, const std::string& owner) {
    int missing = 0;
    for (UIHandler* h : root.GetComponentsInChildren<UIHandler>(true)) {
        auto* button = h->gameObject().GetComponent<engine::Button>();
        auto it = handlers.find(h->handler);
        // A UIHandler on an object without a Button counts as missing too.
        if (!button || it == handlers.end()) {
            engine::Log::Error("[UI] " + owner + ": button " + h->gameObject().name +
                               " names no handler of " + "this screen (" + h->handler + ")");
            ++missing;
            continue;
        }
        // The function and argument are copied into the subscription, so later changes to the map
        // or to arg have no effect. A second call for the same root would subscribe again and run
        // each handler twice per click.
        button->onClick.Subscribe([fn = it->second, arg = h->arg] { fn(arg); });
    }
    return missing;
}

void RegisterUIHandlerComponent() {
    engine::ComponentRegistry::Register<UIHandler>("UIHandler")
        .Field("handler", &UIHandler::handler)
        .Field("arg", &UIHandler::arg);
}

} // namespace vaeloria
