#pragma once
// The physics layers of a battle. Fighter bodies and attack boxes sit on layers of their own side so that a
// blow or a skill only ever finds the other fighter. Call RegisterGameLayers() once at boot, before the first
// template loads (templates name these layers).
#include <cstdint>

#include "engine/core/Layers.h"

namespace vaeloria {

namespace GameLayers {
constexpr int PLAYER_BODY = 8; // "PlayerBody": the player's "BODY" collider
constexpr int NPC_BODY = 9;    // "NpcBody": the NPC's "BODY" collider
constexpr int PLAYER_ATK = 10; // "PlayerAttack": the player's attack boxes
constexpr int NPC_ATK = 11;    // "NpcAttack": the NPC's attack boxes
constexpr int STAGE = 12;      // "Stage": stage props that queries may meet

constexpr uint32_t PLAYER_BODY_MASK = engine::LayerMask::Bit(PLAYER_BODY); // 256
constexpr uint32_t NPC_BODY_MASK = engine::LayerMask::Bit(NPC_BODY);       // 512
} // namespace GameLayers

// Names the layers above through engine::LayerMask. Harmless to call again.
void RegisterGameLayers();

} // namespace vaeloria
