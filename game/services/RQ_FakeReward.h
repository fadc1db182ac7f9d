#pragma once
// A placeholder rewarded-video panel for builds without any ad network: cancel reports "not watched" to the
// primary wrapper, get reward reports "watched"; either way the wrapper asks for the next video and the
// panel goes. Nothing creates one in this program; Build makes one for a template or a test.
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"

namespace vaeloria {

class RQ_FakeReward : public engine::Component {
public:
    engine::Ref<engine::Button> Cancel;
    engine::Ref<engine::Button> GetReward;

    void Start() override;
    void OnCancel() { Finish(false); }
    void OnGetReward() { Finish(true); }
    static RQ_FakeReward* Build(engine::Transform* parent);

private:
    void Finish(bool watched);
};

} // namespace vaeloria
