/*
 * Binds each configuration table to its row type and announces which key-column lookup belongs to
 * that row. The Find specialisations are declared ahead of the table classes because C++ requires
 * an explicit specialisation to be declared before a use that would instantiate the general
 * template. A new row type needs its declaration here and its definition in ConfigTables.cpp.
 */
#pragma once
// The eight configuration tables.
#include "game/data/ConfigRecords.h"
#include "game/data/KDDataTable.h"

namespace vaeloria {

// Key columns of each record type (ConfigTables.cpp).
template <>
KeyColumns<ConfigWarriorRecord>::Getter KeyColumns<ConfigWarriorRecord>::Find(const std::string& name);
template <>
KeyColumns<ConfigWarriorPowerRecord>::Getter
KeyColumns<ConfigWarriorPowerRecord>::Find(const std::string& name);
template <> KeyColumns<ConfigAIRecord>::Getter KeyColumns<ConfigAIRecord>::Find(const std::string& name);
template <>
KeyColumns<ConfigBattleMapRecord>::Getter KeyColumns<ConfigBattleMapRecord>::Find(const std::string& name);
template <>
KeyColumns<ConfigChallengesRecord>::Getter KeyColumns<ConfigChallengesRecord>::Find(const std::string& name);
template <> KeyColumns<ConfigBossRecord>::Getter KeyColumns<ConfigBossRecord>::Find(const std::string& name);
template <>
KeyColumns<ConfigGameModeRecord>::Getter KeyColumns<ConfigGameModeRecord>::Find(const std::string& name);
template <> KeyColumns<PushData>::Getter KeyColumns<PushData>::Find(const std::string& name);

// The table classes add no members: their behaviour comes from KDDataTable, and the separate names
// keep the tables distinct types.
class ConfigBattleMap : public KDDataTable<ConfigBattleMapRecord> {};
class ConfigGameMode : public KDDataTable<ConfigGameModeRecord> {};
class ConfigWarrior : public KDDataTable<ConfigWarriorRecord> {};
class ConfigAI : public KDDataTable<ConfigAIRecord> {};
class ConfigWarriorPower : public KDDataTable<ConfigWarriorPowerRecord> {};
class ConfigChallenges : public KDDataTable<ConfigChallengesRecord> {};
class ConfigBoss : public KDDataTable<ConfigBossRecord> {};
// PushData has no id field, so its one key column is pushType.
class ConfigPush : public KDDataTable<PushData> {};

} // namespace vaeloria
