#include "game/fighter/BaseCharacter.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/audio/AudioHandle.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterPanel.h"
#include "game/fx/CharacterOutline.h"

namespace vaeloria {

BaseCharacter::BaseCharacter() {
    // Clip events name these handlers; the argument is the hit index as an int.
    auto index = [](const engine::MessageArg& arg) {
        if (auto* i = std::get_if<int>(&arg)) return HitDataIndexName(*i);
        if (auto* f = std::get_if<float>(&arg)) return HitDataIndexName(int(*f));
        return HitDataIndexName::NONE;
    };
    RegisterMessage("SetHitDataIndex",
                    [this, index](const engine::MessageArg& a) { SetHitDataIndex(index(a)); });
    RegisterMessage("SetHitDataAndRefresh",
                    [this, index](const engine::MessageArg& a) { SetHitDataAndRefresh(index(a)); });
    ResetStateTable();
}

BaseCharacter::~BaseCharacter() = default;

void BaseCharacter::ResetStateTable() {
    for (auto& s : allState)
        s.reset();
    allState[0] = std::make_unique<NullState>();
    currentState = allState[0].get();
}

void BaseCharacter::SetHP(int value) {
    // A killing blow larger than the health left ends at 0: the HUD and the result never show a negative.
    _hp = std::max(value, 0);
    if (value <= 0) {
        OnDead();
        return;
    }
    if (FighterPanel* h = hub.Get()) h->SetHp(HP(), maxHP);
}

void BaseCharacter::SetKI(float value) {
    _ki = value;
    if (value >= maxKI.Get()) _ki = maxKI.Get();
    if (FighterPanel* h = hub.Get()) h->SetKi(KI(), maxKI);
}

void BaseCharacter::PlayAnimation(int animHash) {
    if (engine::Animator* a = animator.Get()) a->Play(animHash);
}
void BaseCharacter::PlaySound(SoundIndex index) {
    if (AudioHandle* a = audioHandle.Get()) a->PlaySound(index);
}
void BaseCharacter::StopSound(SoundIndex index) {
    if (AudioHandle* a = audioHandle.Get()) a->StopSound(index);
}
void BaseCharacter::OnDeadColor() {
    if (CharacterOutline* o = outlineEffect.Get()) o->ChangeDeadColor();
}

void BaseCharacter::OnDead() {
    _isDead = true;
    if (FighterPanel* h = hub.Get()) h->SetHp(0, maxHP);
}

void BaseCharacter::SetHitDataAndRefresh(HitDataIndexName index) {
    currentHitDataIndex = index;
    if (currentState) currentState->RefreshState(nullptr);
}

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
    if (!fighterData) return nullptr;
    for (const HitData& h : fighterData->hitDataList)
        if (h.index == index) return &h;
    return nullptr;
}

void BaseCharacter::PauseGame(bool isPause) {
    if (isPause) {
        canBePause = false;
        BattleContext::Current().ShowPauseButton(false);
        BattleContext::Current().PauseGame(true);
    } else {
        BattleContext::Current().ShowPauseButton(true);
        BattleContext::Current().PauseGame(false);
        canBePause = true;
    }
}

BasicState* BaseCharacter::GetState(StateID stateId) const {
    int i = int(stateId);
    return i >= 0 && i < STATE_COUNT ? allState[size_t(i)].get() : nullptr;
}

bool BaseCharacter::CanEnterState(StateID stateId) const {
    BasicState* s = GetState(stateId);
    return s && s->CanEnterState();
}

void BaseCharacter::ChangeState(StateID changeState, StateParamPtr param) {
    if (_isDead || HasWon()) return;
    BasicState* next = GetState(changeState);
    if (!next) return; // a state this side does not implement
    currentState->ExitState();
    currentState = next;
    ++stateEntries[size_t(changeState)];
    next->EnterState(std::move(param));
    if (BaseCharacter* op = opponent.Get()) op->AlertBOT(changeState);
}

void BaseCharacter::ChangeQueueState() {
    if (_isDead || HasWon()) return;
    // Nothing queued: stay. Entering the empty NULL_STATE would leave the fighter frozen for the rest of the
    // fight (the dash and the special-combo opener call this on any refresh).
    if (queueState == StateID::NULL_STATE) return;
    BasicState* next = GetState(queueState);
    if (!next) return; // a state this side does not implement: the queue stays as it is
    StateID id = queueState;
    currentState->ExitState();
    currentState = next;
    ++stateEntries[size_t(id)];
    next->EnterState(queueParam);
    if (BaseCharacter* op = opponent.Get()) op->AlertBOT(id);
    queueState = StateID::NULL_STATE;
    queueParam = nullptr;
}

} // namespace vaeloria
