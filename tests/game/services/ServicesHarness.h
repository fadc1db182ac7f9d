#pragma once
// The façade's real object (BuildServices) on a headless engine with the desktop platform services, a fixed
// trusted clock and clean preferences. Adverts stay open until a test closes them (autoClose off).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/services/RQ_Notify.h"
#include "game/services/ServicesSetup.h"

namespace vaeloria::test {

// 2026-06-10 12:00:00 UTC: a Wednesday in the middle of a year.
constexpr int64_t MIDYEAR = 1781092800;
constexpr int64_t DAY = 86400;

struct Services {
    engine::LogCapture log;
    engine::Engine engine;
    engine::PlatformServices& platform;
    RQ_Interface* facade = nullptr;
    int64_t now = MIDYEAR;

    // `prepare` runs after the preferences are cleared and before the façade is built.
    explicit Services(engine::AdFill fill = engine::AdFill::FILL, std::function<void(Services&)> prepare = {})
        : platform(engine.Service<engine::PlatformServices>()) {
        engine::PlayerPrefs::DeleteAll();
        RQ_Interface::trustedNow = [this] { return now; };
        RQ_Notify::now = [this] { return now; };
        platform.houseAds().fill = fill;
        platform.houseAds().autoClose = false;
        if (prepare) prepare(*this);
        facade = BuildServices(nullptr);
    }
    ~Services() {
        RQ_Interface::trustedNow = nullptr;
        RQ_Interface::realNow = nullptr;
        RQ_Interface::firstPageId = 0;
        RQ_Notify::now = nullptr;
        RQ_Notify::randomRange = nullptr;
        engine::Application::ClearUrlAllowList();
        engine::Application::SetUrlOpener(nullptr);
        engine::AppInfo::OverrideVersion("");
        engine::PlayerPrefs::DeleteAll();
    }

    void Seconds(double s) { engine.StepFrames(int(s * 60 + 0.5)); }
    // Networks initialised and the first adverts loaded.
    void Ready() { Seconds(1.5); }
    engine::HouseAdServer& ads() { return platform.houseAds(); }
    HouseAdScreen* screen() { return engine::FindObjectOfType<HouseAdScreen>(); }
    // The player taps the advert's close button.
    void TapClose() {
        auto* button = screen()->closeButton();
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy()) << "no close button on screen";
        button->Click();
    }
    int Count(std::string_view fragment) const {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

// A video request whose results are recorded.
struct VideoRequest {
    std::vector<bool> results;
    std::function<void(bool)> Callback() {
        return [this](bool watched) { results.push_back(watched); };
    }
};

} // namespace vaeloria::test
