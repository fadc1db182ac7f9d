/*
 * Turns the two buttons of the placeholder panel into a watched or not-watched answer, passes it
 * to the primary wrapper's callback and asks for the next video before the panel goes.
 */
#include "game/services/RQ_FakeReward.h"

#include "game/services/FakeAdPanel.h"
#include "game/services/RQ_Ads.h"

namespace vaeloria {

void RQ_FakeReward::Start() {
    if (auto* b = Cancel.Get()) b->onClick.Subscribe([this] { OnCancel(); });
    if (auto* b = GetReward.Get()) b->onClick.Subscribe([this] { OnGetReward(); });
}

void RQ_FakeReward::Finish(bool watched) {
    if (auto* ads = RQ_Ads::Current()) {
        // Copied first, so the callback stays valid even if running it replaces OnRewardResult.
        auto result = ads->OnRewardResult;
        if (result) result(watched);
        ads->Reward_Request();
    }
    engine::Object::Destroy(&gameObject());
}

RQ_FakeReward* RQ_FakeReward::Build(engine::Transform* parent) {
    auto* panel = adpanel::Panel(parent, "RQ_FakeReward", "REWARDED VIDEO");
    auto* self = panel->AddComponent<RQ_FakeReward>();
    self->Cancel = adpanel::PanelButton(panel, "Cancel", "CANCEL", {-240, -200});
    self->GetReward = adpanel::PanelButton(panel, "GetReward", "GET REWARD", {240, -200});
    return self;
}

} // namespace vaeloria
