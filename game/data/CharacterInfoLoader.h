#pragma once
// Fighter definitions from their JSON assets, "CharacterInfo/<config_asset>.json".
// Every field is required except SoundData's volume, pitch and isLoop (defaults 0.7, 1, false), an empty
// HitData.hitFx, and SuperATKData.projectile. Enumerations are written as their numbers, colours as
// "#RRGGBB"/"#RRGGBBAA", vectors as [x, y, z].
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/CharacterInfo.h"

namespace vaeloria {

// Loads "CharacterInfo/" + config_asset. A missing or malformed file, or a field of the wrong type or shape,
// logs one line naming the file and the field's JSON path and returns null.
std::shared_ptr<const CharacterInfo> LoadCharacterInfo(const std::string& config_asset);

// Everything one fighter form needs before it may fight: its definition (held to the definition rules), every
// template and sound it names, its animation set with every fighter clip and no other, and its rig skin.
// Empty when all load; otherwise one line saying what failed, naming the file (the loaders have logged the
// field).
std::string CheckFighterForm(const std::string& config_asset);

// The same from a parsed document: fills `out` and returns true, or leaves `error` as "<json path>:
// <problem>".
bool ParseCharacterInfo(const nlohmann::json& doc, CharacterInfo& out, std::string& error);

} // namespace vaeloria
