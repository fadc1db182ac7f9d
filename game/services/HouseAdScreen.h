#pragma once
// The desktop ad networks' full-screen house adverts, drawn with the game's own art: a stage backdrop, the
// fighters' portraits, the mode's pitch and a call to play. An interstitial shows "CLOSE IN n" until its
// close button works (2 s); a rewarded video shows a countdown and a progress bar for 5 s, and its close
// button works at once (closing early forfeits the reward) until "REWARD EARNED". The banner is a strip at
// the bottom. The screen only draws the server's session and passes the tap on (engine::AdScreen).
//
// Lives on the façade's object (persistent), as a canvas above everything else.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdServer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace vaeloria {

class HouseAdScreen : public engine::Component, public engine::AdScreen {
public:
    static constexpr int SORTING_ORDER = 30000;
    // How many different adverts rotate.
    static int CreativeCount();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OpenAd(engine::AdSession& session) override;
    void CloseAd() override;
    void SetBannerVisible(bool visible, int creative) override;

    // For tests and tools: the close button, the countdown text, whether a session is on screen.
    engine::Button* closeButton() const { return _close.Get(); }
    const engine::Text* countdown() const { return _countdown.Get(); }
    bool isOpen() const { return _session != nullptr; }

private:
    void Build();
    void ShowCreative(int creative, bool rewarded);
    void Refresh();
    void Animate(double secondsShown);

    engine::AdSession* _session = nullptr;
    engine::Ref<engine::GameObject> _full, _banner;
    engine::Ref<engine::Image> _backdrop, _progress, _progressBack;
    engine::Ref<engine::Text> _title, _pitch, _tag, _countdown, _closeLabel, _bannerText;
    engine::Ref<engine::Button> _close;
    std::vector<engine::Ref<engine::Image>> _portraits;
    float _portraitX[8] = {};
    int _portraitCount = 0;
};

} // namespace vaeloria
