/*
 * Turns an amount into a timed series of coins. CollectItem starts PopItems, which gets the coin
 * values from CollectingShares, takes a coin for each from the pool, resets it, takes its value
 * off the start label and launches it. The coin then runs by itself, calling back for its sound
 * and adding its value to the destination label on landing. _itemList is shared by all bursts, and
 * a coin's _animationRunning decides whether it can be taken.
 */
#include "game/ui/CollectingEffectController.h"

#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/UIFormat.h"
#include "game/data/DataManager.h"
#include "game/ui/CollectingShares.h"

namespace vaeloria {

namespace {
// The number a label shows, "," removed; 0 when it is not a number.
int ShownNumber(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    // The limit of 10 characters lets "2,147,483,647" through and includes a minus sign.
    if (digits.empty() || digits.size() > 10) return 0;
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(digits, &used);
    } catch (...) {
        return 0;
    }
    // stoll stops at the first character it cannot use, so "12 K" would read as 12; comparing
    // `used` with the length turns it into 0.
    return used == digits.size() && v <= INT32_MAX && v >= INT32_MIN ? int(v) : 0;
}
} // namespace

void CollectingEffectController::Awake() {
    _instance = this;
    if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void CollectingEffectController::OnDestroy() {
    // A newer controller may have taken over _instance in its Awake, so an older one clears it
    // only while it is still its own.
    if (_instance.Get() == this) _instance.Reset();
}

void CollectingEffectController::CollectItem(int quantity, int addValue) {
    StartCoroutine(PopItems(quantity, addValue), "PopItems");
}

void CollectingEffectController::CollectItemAtPosition(int quantity, int addValue, engine::Vector2 position) {
    // The start point stays at this position, so later CollectItem calls also start there until it
    // is moved again.
    if (engine::UIRect* begin = _beginPosi.Get()) begin->SetAnchoredPosition(position);
    CollectItem(quantity, addValue);
}

// Returns the coin at `index` when it is idle. If it is still flying or was destroyed, a new coin
// is appended at the end of the list, not put in that slot, so overlapping bursts enlarge the
// pool. Null means that no coin could be made.
CollectingAnimation* CollectingEffectController::TakeCoin(size_t index) {
    if (index < _itemList.size()) {
        CollectingAnimation* pooled = _itemList[index].Get();
        if (pooled && !pooled->_animationRunning) return pooled;
    }
    engine::UIRect* begin = _beginPosi.Get();
    if (!begin || _itemTemplate.empty()) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(_itemTemplate, &begin->gameObject().transform());
    CollectingAnimation* coin = go ? go->GetComponent<CollectingAnimation>() : nullptr;
    if (!coin) {
        engine::Log::Error("[CollectingEffectController] " + _itemTemplate + " is not a coin template");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    _itemList.push_back(coin);
    return coin;
}

engine::Routine CollectingEffectController::PopItems(int quantity, int addValue) {
    const std::vector<int> values = CollectingShares::CoinValues(quantity, addValue);
    for (size_t i = 0; i < values.size(); ++i) {
        CollectingAnimation* coin = TakeCoin(i);
        // Without a coin the rest of the burst is dropped, and the start label keeps the value of
        // the coins not launched.
        if (!coin) co_return;
        engine::GameObject& go = coin->gameObject();
        engine::UIRect* begin = _beginPosi.Get();
        if (begin && go.transform().parent() != &begin->gameObject().transform())
            go.transform().SetParent(&begin->gameObject().transform(), false);
        go.transform().localPosition = {0, 0, 0};
        // A landed coin is still shrunk and sits at the counter. Without these resets it would
        // start from there and get smaller with each reuse.
        go.transform().localScale = {1, 1, 1};
        if (engine::UIRect* r = go.GetComponent<engine::UIRect>()) r->SetAnchoredPosition({0, 0});
        coin->_itemDisplayerTransform = _targetPosi;
        coin->_DestianText = DestinaText;
        coin->_playSoundMode = _playSoundMode;
        coin->_expansionMode = _expansionMode;
        coin->_collectinEffectController = this;
        coin->_addValue = values[i];
        if (engine::Text* start = StartText.Get()) {
            // The label is read again for each coin, so changes made to it in between are kept.
            // With 1,000 shown and a coin of 250 it becomes 750 at launch, and the destination
            // label gains the 250 when the coin lands.
            StartValue = ShownNumber(start->text()) - values[i];
            start->SetText(engine::UIFormat::Number(int64_t(StartValue), "0,0"));
        }
        go.SetActive(true);
        coin->Launch();
        // Despite its name, _emissionRate is the pause in seconds between coins: at 0.1, ten coins
        // take about 1 s to leave.
        co_await engine::WaitSeconds(_emissionRate);
    }
}

// Called by the coins, at the start of their burst or on landing depending on _playSoundMode, so a
// burst can play it once per coin.
void CollectingEffectController::PlayCollectingSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source || !source->clip || !DataManager::IsSoundOn()) return;
    if (!source->isActiveAndEnabled()) return;
    source->PlayOneShot(source->clip, 1.0f);
}

// Counts coins between Launch and landing. Those a burst has yet to emit are not included, so 0
// does not prove that PopItems has finished.
int CollectingEffectController::RunningCount() const {
    int n = 0;
    for (const auto& ref : _itemList)
        if (const CollectingAnimation* c = ref.Get(); c && c->_animationRunning) ++n;
    return n;
}

// The two modes are given by name in the template and mapped to the coin's enums; PopItems passes
// them on to each coin.
void CollectingEffectController::DeclareFields(engine::FieldBuilder<CollectingEffectController>& fields) {
    fields
        .Field("_playSoundMode", &CollectingEffectController::_playSoundMode,
               {{"NONE", CollectingAnimation::PLAY_SOUND_MODE::NONE},
                {"AT_BEGINNING", CollectingAnimation::PLAY_SOUND_MODE::AT_BEGINNING},
                {"AT_THE_END", CollectingAnimation::PLAY_SOUND_MODE::AT_THE_END}})
        .Field("_expansionMode", &CollectingEffectController::_expansionMode,
               {{"UPWARD", CollectingAnimation::EXPANSION_MODE::UPWARD},
                {"EXPLOSION", CollectingAnimation::EXPANSION_MODE::EXPLOSION}})
        .Field("_emissionRate", &CollectingEffectController::_emissionRate)
        .Field("_targetPosi", &CollectingEffectController::_targetPosi)
        .Field("_beginPosi", &CollectingEffectController::_beginPosi)
        .Field("_itemTemplate", &CollectingEffectController::_itemTemplate)
        .Field("_audioSource", &CollectingEffectController::_audioSource)
        .Field("StartText", &CollectingEffectController::StartText)
        .Field("DestinaText", &CollectingEffectController::DestinaText);
}

} // namespace vaeloria
