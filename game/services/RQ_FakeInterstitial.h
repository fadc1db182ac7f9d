#pragma once
// A placeholder interstitial panel for builds without any ad network: its close button destroys the panel.
// Nothing creates one in this program; Build makes one for a template or a test.
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"

namespace vaeloria {

class RQ_FakeInterstitial : public engine::Component {
public:
    engine::Ref<engine::Button> Close;

    void Start() override;
    void OnClose();
    // A full-screen panel with a close button, under `parent` (null: a root with its own canvas).
    static RQ_FakeInterstitial* Build(engine::Transform* parent);
};

} // namespace vaeloria
