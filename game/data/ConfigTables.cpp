/*
 * Turns the text name of a column into a getter that reads that field of a row as int64_t, with
 * one specialisation per record type. The names are compared in order, and a name that is not
 * listed falls through to a null getter, so a caller must test the result before using it. Text
 * and float fields are left out, because the getters yield whole numbers.
 */
#include "game/data/ConfigTables.h"

namespace vaeloria {

// Key columns: the comparable (int or enumeration) fields of each record type.
#define VAELORIA_KEY(Record, field)                                                                          \
    if (name == #field) return [](const Record& r) { return int64_t(r.field); };

// Find("price_type") on a row priced in DIAMOND gives a getter that returns 1.
template <>
KeyColumns<ConfigWarriorRecord>::Getter KeyColumns<ConfigWarriorRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigWarriorRecord, id)
    VAELORIA_KEY(ConfigWarriorRecord, transformId)
    VAELORIA_KEY(ConfigWarriorRecord, ai_level)
    VAELORIA_KEY(ConfigWarriorRecord, price_type)
    return nullptr;
}
template <>
KeyColumns<ConfigWarriorPowerRecord>::Getter
KeyColumns<ConfigWarriorPowerRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigWarriorPowerRecord, id)
    return nullptr;
}
template <> KeyColumns<ConfigAIRecord>::Getter KeyColumns<ConfigAIRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigAIRecord, id)
    VAELORIA_KEY(ConfigAIRecord, diffcult)
    return nullptr;
}
template <>
KeyColumns<ConfigBattleMapRecord>::Getter KeyColumns<ConfigBattleMapRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigBattleMapRecord, id)
    return nullptr;
}
template <>
KeyColumns<ConfigChallengesRecord>::Getter KeyColumns<ConfigChallengesRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigChallengesRecord, id)
    return nullptr;
}
// A boss row can be looked up by its own id or by boss_id. Other int fields such as hp give
// nullptr.
template <> KeyColumns<ConfigBossRecord>::Getter KeyColumns<ConfigBossRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigBossRecord, id)
    VAELORIA_KEY(ConfigBossRecord, boss_id)
    return nullptr;
}
template <>
KeyColumns<ConfigGameModeRecord>::Getter KeyColumns<ConfigGameModeRecord>::Find(const std::string& name) {
    VAELORIA_KEY(ConfigGameModeRecord, id)
    return nullptr;
}
// pushType is a scoped enumeration, so the explicit int64_t cast in the macro is what makes it
// comparable.
template <> KeyColumns<PushData>::Getter KeyColumns<PushData>::Find(const std::string& name) {
    VAELORIA_KEY(PushData, pushType)
    return nullptr;
}

#undef VAELORIA_KEY

} // namespace vaeloria
