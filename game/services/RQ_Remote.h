#pragma once
// Remote configuration with stored fallbacks. At start the values cached by the last successful fetch
// ("Remote_Version", "Remote_UpdateNote", "Remote_MaxRewardAds", "Remote_BackupAds"; defaults: this
// component's template values) go into the façade, then a fetch starts. On success each key ("Version",
// "UpdateNote", "MaxRewardAds", "BackupAds") goes into the façade at once and into its cache key; a key
// the service does not publish takes this component's value. Any other status is logged and nothing
// changes. A published value of the wrong type (or out of range: "MaxRewardAds" below -1) keeps the value
// in force and is logged in one line naming the source and the key. The daily cap applies at once; the ad
// network choice follows from the next start.
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/RemoteConfigSource.h"

namespace vaeloria {

class RQ_Remote : public engine::Component {
public:
    // Template defaults.
    std::string Version; // empty: the app's own version (no update prompt)
    std::string UpdateNote = "New fighters and stages;Balance changes";
    int MaxRewardAds = 10;
    bool backupAds = false;

    void Start() override;
    // Puts the cached values into the façade.
    void ApplyCached();
    void Fetch();
    void OnFetchCompleted(engine::FetchStatus status, const std::string& detail);
    int fetchCount() const { return _fetches; }

private:
    int _fetches = 0;
};

} // namespace vaeloria
