/*
 * Hooks the placeholder panel's close button up to the destruction of its game object; Close has
 * to be set before Start runs, as Build does, and a missing button is skipped.
 */
#include "game/services/RQ_FakeInterstitial.h"

#include "game/services/FakeAdPanel.h"

namespace vaeloria {

void RQ_FakeInterstitial::Start() {
    if (auto* b = Close.Get()) b->onClick.Subscribe([this] { OnClose(); });
}

void RQ_FakeInterstitial::OnClose() {
    engine::Object::Destroy(&gameObject());
}

RQ_FakeInterstitial* RQ_FakeInterstitial::Build(engine::Transform* parent) {
    auto* panel = adpanel::Panel(parent, "RQ_FakeInterstitial", "ADVERTISEMENT");
    auto* self = panel->AddComponent<RQ_FakeInterstitial>();
    self->Close = adpanel::PanelButton(panel, "Close", "CLOSE", {0, -200});
    return self;
}

} // namespace vaeloria
