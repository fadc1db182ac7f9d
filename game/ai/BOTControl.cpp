#include "game/ai/BOTControl.h"

#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/NpcControl.h"
#include "game/frame/GameManager.h"

namespace vaeloria {

uint32_t BOTControl::AlertBitFor(StateID s) {
    switch (s) {
    case StateID::COUNTER_STATE:
        return COUNTER;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
        return ATTACK_NORMAL;
    case StateID::SUPER_ATK_STATE:
        return ATTACK_STRONG;
    case StateID::KI_BLAST_STATE:
        return KI_BLAST_SKILL;
    case StateID::KI_BEAM_STATE:
        return KI_BEAM_SKILL;
    case StateID::SPECIAL_SKILL_STATE:
        return SPECIAL_SKILL;
    case StateID::SPECIAL_COMBO_BEGIN:
        return SPECIAL_COMBO;
    default:
        return 0;
    }
}

void BOTControl::Alert(StateID stateID) {
    alertFlag |= AlertBitFor(stateID);
}

void BOTControl::InitData(NpcControl* parent) {
    _parent = parent;
    _mTrans = parent ? &parent->transform() : nullptr;
    alertFlag = NONE;
    GameManager* gm = GameManager::I();
    _isTranningMode = gm->gameMode == GameMode::TRAINING;
    aiParam = nullptr;
    int level = gm->GetEnemyAILevel();
    const auto& table = ConfigDataManager::configAI;
    if (table && level >= 1 && level <= table->Count()) {
        aiParam = &table->records[size_t(level - 1)];
    } else {
        engine::Log::Error("[BOTControl] no AI row for level " + std::to_string(level));
    }
    if (parent && parent->fighterData) SpecialSkillType = parent->fighterData->SpecialSkillType;
}

} // namespace vaeloria
