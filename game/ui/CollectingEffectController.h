#pragma once
// A coin burst: `quantity` coins carrying `addValue` Kroni between them leave the start point one every
// `_emissionRate` seconds and fly to the money counter, which counts up by each coin's share as it lands
// (CollectingAnimation). The coins are pooled: a finished coin is reused by the next burst.
//
// The split: every coin carries addValue / quantity, the first also the remainder, so the shares add up to
// addValue exactly (CollectingShares). When `StartText` is set it counts down by each share as the coin
// leaves.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/ui/CollectingAnimation.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectingEffectController : public engine::Component {
public:
    static void DeclareFields(engine::FieldBuilder<CollectingEffectController>& fields);

    CollectingAnimation::PLAY_SOUND_MODE _playSoundMode = CollectingAnimation::PLAY_SOUND_MODE::AT_THE_END;
    CollectingAnimation::EXPANSION_MODE _expansionMode = CollectingAnimation::EXPANSION_MODE::UPWARD;
    float _emissionRate = 0.2f;              // seconds between two coins
    engine::Ref<engine::UIRect> _targetPosi; // where coins fly to (the money counter)
    engine::Ref<engine::UIRect> _beginPosi;  // where coins start; coins are its children
    std::string _itemTemplate;               // coin template path, carrying a CollectingAnimation
    static inline engine::Ref<CollectingEffectController> _instance; // the last controller created
    std::vector<engine::Ref<CollectingAnimation>> _itemList;         // the pool
    engine::Ref<engine::AudioSource> _audioSource;                   // the collect sound
    engine::Ref<engine::Text> StartText;                             // optional: counted down as coins leave
    engine::Ref<engine::Text> DestinaText;                           // counted up as coins land
    int StartValue = 0;

    void Awake() override;
    void OnDestroy() override;

    void CollectItem(int quantity, int addValue);
    // The same from `position`: canvas units of the start point's parent (its anchored position).
    void CollectItemAtPosition(int quantity, int addValue, engine::Vector2 position);
    engine::Routine PopItems(int quantity, int addValue);
    // With sound on, the collect sound over whatever plays.
    void PlayCollectingSound();

    // Coins of the pool now in the air.
    int RunningCount() const;

private:
    CollectingAnimation* TakeCoin(size_t index);
};

} // namespace vaeloria
