/*
 * Feeds published settings into the façade in two passes: the cached values first, so there is
 * something to work with before the service answers, then whatever the fetch brings. Start runs
 * both passes in that order, and the fetch callback leads to OnFetchCompleted. There each accepted
 * value goes to the façade and to PlayerPrefs together, so the next start begins with what was
 * last in force. A refused value touches neither.
 */
#include "game/services/RQ_Remote.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

namespace {
using engine::ConfigLookup;
using engine::Log;
using engine::PlayerPrefs;

void LogWrongType(const engine::RemoteConfigSource& source, const char* key, const char* expected) {
    Log::Warning("[RQ_Remote] " + source.SourceName() + ": \"" + key + "\" is not " + expected +
                 "; the stored value stays");
}
} // namespace

void RQ_Remote::Start() {
    // Must come before the two calls below, as both use Version as the fallback text.
    if (Version.empty()) Version = engine::AppInfo::version();
    ApplyCached();
    Fetch();
}

void RQ_Remote::ApplyCached() {
    auto* facade = RQ_Interface::Current();
    if (!facade) return;
    facade->Version = PlayerPrefs::GetString("Remote_Version", Version);
    facade->UpdateNote = PlayerPrefs::GetString("Remote_UpdateNote", UpdateNote);
    // Clamped while still 64 bits wide: a stored 5000000000 becomes INT_MAX instead of wrapping in
    // the cast, and -7 becomes -1.
    facade->maxRewardPerDay =
        int(std::clamp<int64_t>(PlayerPrefs::GetInt("Remote_MaxRewardAds", MaxRewardAds), -1, INT_MAX));
    facade->backupAds = PlayerPrefs::GetInt("Remote_BackupAds", backupAds ? 1 : 0) == 1;
}

void RQ_Remote::Fetch() {
    // The answer may come when this component is gone; going through the Ref and checking Get()
    // drops it then.
    engine::Ref<RQ_Remote> self = this;
    engine::Engine::Current().Service<engine::PlatformServices>().remoteConfig().Fetch(
        [self](engine::FetchStatus status, const std::string& detail) {
            if (auto* remote = self.Get()) remote->OnFetchCompleted(status, detail);
        });
}

void RQ_Remote::OnFetchCompleted(engine::FetchStatus status, const std::string& detail) {
    // Counts every finished fetch, failed ones included.
    ++_fetches;
    if (status != engine::FetchStatus::SUCCESS) {
        Log::Warning(std::string("[RQ_Remote] fetch finished with status ") +
                     engine::FetchStatusName(status) + (detail.empty() ? "" : " (" + detail + ")") +
                     "; the stored values stay");
        return;
    }
    auto* facade = RQ_Interface::Current();
    if (!facade) return;
    const auto& source = engine::Engine::Current().Service<engine::PlatformServices>().remoteConfig();

    // Preloaded with the template value, which stays when the key is not published. That value is
    // then cached too, so withdrawing a key also replaces its old cached value.
    std::string text = Version;
    if (source.GetString("Version", text) == ConfigLookup::WRONG_TYPE) {
        LogWrongType(source, "Version", "a text of at most 4096 bytes");
    } else {
        facade->Version = text;
        PlayerPrefs::SetString("Remote_Version", text);
    }

    text = UpdateNote;
    if (source.GetString("UpdateNote", text) == ConfigLookup::WRONG_TYPE) {
        LogWrongType(source, "UpdateNote", "a text of at most 4096 bytes");
    } else {
        facade->UpdateNote = text;
        PlayerPrefs::SetString("Remote_UpdateNote", text);
    }

    int64_t cap = MaxRewardAds;
    // Read into 64 bits so that the range is checked before the cast to int; -1 and 0 both pass.
    if (source.GetInt("MaxRewardAds", cap) == ConfigLookup::WRONG_TYPE || cap < -1 || cap > INT_MAX) {
        LogWrongType(source, "MaxRewardAds", "a whole number of -1 (no cap) or more");
    } else {
        facade->maxRewardPerDay = int(cap);
        PlayerPrefs::SetInt("Remote_MaxRewardAds", cap);
    }

    bool backup = backupAds;
    if (source.GetBool("BackupAds", backup) == ConfigLookup::WRONG_TYPE) {
        LogWrongType(source, "BackupAds", "true or false");
    } else {
        // Stored for the next start: the wrappers chose their network at this start already.
        facade->backupAds = backup;
        PlayerPrefs::SetInt("Remote_BackupAds", backup ? 1 : 0);
    }
}

} // namespace vaeloria
