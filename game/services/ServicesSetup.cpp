/*
 * Assembles the services in one batch: the façade and the components that share its object, then
 * child objects for the log viewer and the adverts. The caller gets the façade with its template
 * values already filled in.
 */
#include "game/services/ServicesSetup.h"

#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Ads.h"
#include "game/services/RQ_Ads_Backup.h"
#include "game/services/RQ_FPS.h"
#include "game/services/RQ_Interface.h"
#include "game/services/RQ_Notify.h"
#include "game/services/RQ_Remote.h"
#include "game/services/RQ_Reporter.h"

namespace vaeloria {

RQ_Interface* BuildServices(engine::Transform* parent, const ServicesTemplate& values) {
    engine::LifecycleBatch batch; // every field is set before anything wakes
    auto* go = engine::GameObject::Create("RQ_Interface", parent);
    auto* facade = go->AddComponent<RQ_Interface>();
    facade->devMode = values.devMode;
    facade->previewAd = values.previewAd;
    go->AddComponent<RQ_Ads>();
    go->AddComponent<RQ_Ads_Backup>();
    go->AddComponent<RQ_Remote>();
    go->AddComponent<RQ_Notify>();
    go->AddComponent<RQ_FPS>()->SetEnabled(false);

    // The viewer needs an object of its own because it is shown and hidden through that object's
    // active state, which must not switch off the services beside the façade.
    auto* reporter = engine::GameObject::Create("Reporter", &go->transform());
    reporter->AddComponent<RQ_Reporter>();
    reporter->SetActive(false);
    facade->reporter = reporter;

    engine::GameObject::Create("HouseAds", &go->transform())->AddComponent<HouseAdScreen>();
    return facade;
}

} // namespace vaeloria
