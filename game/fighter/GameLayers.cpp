/*
 * Gives the battle's layer numbers the names templates use for them, so a renamed layer must be
 * changed in both places.
 */
#include "game/fighter/GameLayers.h"

namespace vaeloria {

void RegisterGameLayers() {
    engine::LayerMask::SetLayerName(GameLayers::PLAYER_BODY, "PlayerBody");
    engine::LayerMask::SetLayerName(GameLayers::NPC_BODY, "NpcBody");
    engine::LayerMask::SetLayerName(GameLayers::PLAYER_ATK, "PlayerAttack");
    engine::LayerMask::SetLayerName(GameLayers::NPC_ATK, "NpcAttack");
    engine::LayerMask::SetLayerName(GameLayers::STAGE, "Stage");
}

} // namespace vaeloria
