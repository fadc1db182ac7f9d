#include "game/ai/AutoPilot.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/melee/AtkComboState.h"
#include "game/fighter/states/melee/TeleportAtkState.h"

namespace vaeloria {

namespace {
constexpr float STRUGGLE_PUSH_GAP = 0.4f; // seconds: the longest wait between two pushes in a struggle

// Tap bits, so a tap can be held up for one frame before it goes down again.
enum Tap : uint32_t {
    T_ATK = 1,
    T_KI = 2,
    T_TELEPORT = 4,
    T_COMBO = 8,
    T_SPECIAL = 16,
    T_TRANSFORM = 32,
    T_PUSH = 64
};

bool IsCombo(StateID s) {
    return s >= StateID::ATTACK_COMBO_0_STATE && s <= StateID::ATTACK_COMBO_3_STATE;
}
bool IsHit(StateID s) {
    return s == StateID::HIT_NORMAL_STATE || s == StateID::HIT_HARD_STATE;
}
bool IsFree(StateID s) {
    return s == StateID::IDLE_STATE || s == StateID::MOVE_STATE;
}
} // namespace

void AutoPilot::InitPilot(PlayerControl* player, int level) {
    _player = player;
    InitData(player, level);
    // Training keeps the opponent passive; the pilot plays on.
    _isTranningMode = false;
    ClearIntent();
    _lastState = player ? player->currentStateID() : StateID::NULL_STATE;
}

void AutoPilot::ChangeFighterState(StateID state, StateParamPtr) {
    _intent = state;
    _intentAge = 0;
    if (state == StateID::BLOCK_STATE) _blockLeft = std::max(_blockLeft, blockTime);
    if (state != StateID::SUPER_ATK_BEGIN_STATE && state != StateID::TELEPORT_STATE)
        _queued = StateID::NULL_STATE;
}

void AutoPilot::QueueFighterState(StateID state, StateParamPtr) {
    _queued = state;
    // A teleport attack is the combo button, pressed while it shows: a person presses it at once rather than
    // after the bot's short pause, which would find the button gone.
    if (state == StateID::TELEPORT_ATK_STATE) {
        _intent = StateID::TELEPORT_STATE;
        _intentAge = 0;
    }
}

void AutoPilot::ClearIntent() {
    _intent = StateID::NULL_STATE;
    _queued = StateID::NULL_STATE;
    _intentAge = 0;
}

bool AutoPilot::BeamStruggling() const {
    InputGUIHandle* gui = InputGUIHandle::I();
    engine::GameObject* push = gui ? gui->pushBtn.Get() : nullptr;
    return push && push->activeSelf();
}

void AutoPilot::Drive() {
    if (!_player || !aiParam) return;
    StateID current = _player->currentStateID();
    if (current == StateID::WIN_STATE || current == StateID::DEAD_STATE) {
        ReleaseControls(); // the bout is over: nothing stays held into the menus
        return;
    }
    if (current != _lastState) {
        ObserveTransition(_lastState, current);
        _lastState = current;
        _consultedThisEntry = false;
    }
    if (_intent != StateID::NULL_STATE && (IntentReached(current) || ++_intentAge > INTENT_FRAMES))
        ClearIntent();
    if (_intent == StateID::NULL_STATE && !isChangingState) Consult(current);
    Controls c;
    Plan(current, c);
    Apply(c);
}

// The moments the opponent's states consult its bot at their ends and on a hit; the player's states end by
// themselves, so the pilot sees them as a change of state.
void AutoPilot::ObserveTransition(StateID from, StateID to) {
    if (IsHit(to)) {
        ForceStopTask();
        ClearIntent();
        _blockLeft = 0;
        return;
    }
    if (from == StateID::BLOCK_STATE) _blockLeft = 0;
    if (!IsFree(to)) return; // a follow-up is running: the action goes on
    switch (from) {
    case StateID::SUPER_ATK_STATE:
        EndAtkStrongThinging();
        break;
    case StateID::KI_BLAST_STATE:
        // Not stopping leaves the blast task set: the idle thinking fires the next one.
        NormalMoveThinging();
        break;
    case StateID::KI_BEAM_STATE:
        EndUltimateSkillThinking();
        CompleteTask();
        break;
    case StateID::SPECIAL_SKILL_STATE:
        EndSpecialSkillThinking();
        break;
    case StateID::SPECIAL_COMBO_0:
    case StateID::SPECIAL_COMBO_1:
        CompleteTask(); // the combo is over, as the bot's own fighter does
        break;
    case StateID::POWER_UP_STATE:
        EndPowerUpThinging();
        break;
    case StateID::TRANSFORM_STATE:
        EndTransformThinging();
        break;
    case StateID::BLOCK_STATE:
    case StateID::COUNTER_STATE:
    case StateID::COUNTER_ATK_0_STATE:
    case StateID::COUNTER_ATK_1_STATE:
    case StateID::TELEPORT_ATK_STATE:
    case StateID::HIT_NORMAL_STATE:
    case StateID::HIT_HARD_STATE:
        EndCurrentTask();
        break;
    default:
        break;
    }
}

void AutoPilot::Consult(StateID current) {
    BasicState* state = _player->currentState;
    switch (current) {
    case StateID::IDLE_STATE:
        IdleStateThinking();
        break;
    case StateID::MOVE_STATE:
        MoveStateThinking();
        break;
    case StateID::CHARGE_KI_STATE:
        ChargeEnergyStateThinking(_player->IsMaxKi());
        break;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE: {
        auto* combo = static_cast<AtkComboState*>(state);
        float delay = _player->levelPowerInfo ? _player->levelPowerInfo->AtkDelay : 0.0f;
        if (_consultedThisEntry || combo->_runStateTime <= delay) break;
        _consultedThisEntry = true;
        if (combo->IsLastStep()) {
            EndAtkComboThinking(combo->_isHitOP);
        } else {
            AtkComboThinking(combo->NextStep(), combo->stateData, combo->_isHitOP, combo->_isHitBlock);
        }
        break;
    }
    case StateID::TELEPORT_ATK_STATE: {
        auto* tele = static_cast<TeleportAtkState*>(state);
        if (tele->_runStateTime > tele->_chargeTime) DashAtkThinging();
        break;
    }
    default:
        break;
    }
}

bool AutoPilot::IntentReached(StateID current) const {
    if (current == _intent) return true; // walking is then steered by the move thinking, frame by frame
    if (_queued != StateID::NULL_STATE && current == _queued) return true;
    // A blow landing mid-plan leaves nothing to carry out.
    return IsHit(current);
}

// The buttons that take the fighter from `current` toward the intent, as the controls allow: strong attack,
// counter stance and beam start from charging; teleport attacks come off the combo button.
void AutoPilot::Plan(StateID current, Controls& c) {
    StateID goal = _intent;
    if (goal == StateID::NULL_STATE) {
        // No plan in flight: hold what the current action needs.
        if (current == StateID::MOVE_STATE) {
            c.x = moveDirection.x;
            c.y = moveDirection.y;
        } else if (current == StateID::CHARGE_KI_STATE) {
            c.charge = true;
        } else if (current == StateID::BLOCK_STATE) {
            _blockLeft -= engine::Time::deltaTime;
            c.block = _blockLeft > 0;
        } else if (current == StateID::KI_BEAM_STATE && BeamStruggling()) {
            _pushCountdown -= engine::Time::deltaTime;
            if (_pushCountdown < 0) {
                _pushCountdown = engine::Random::Range(0.0f, STRUGGLE_PUSH_GAP);
                c.push = true;
            }
        }
        return;
    }
    switch (goal) {
    case StateID::IDLE_STATE:
        break; // let go of everything
    case StateID::MOVE_STATE: {
        // The move thinking steers once walking; the first step goes straight for the opponent.
        engine::Vector3 d = _player->GetOpDirection();
        c.x = d.x;
        c.y = d.y;
        break;
    }
    case StateID::BLOCK_STATE:
        c.block = true;
        break;
    case StateID::CHARGE_KI_STATE:
        c.charge = true;
        break;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
        c.atk = true;
        break;
    case StateID::KI_BLAST_STATE:
        c.ki = true;
        break;
    case StateID::SUPER_ATK_BEGIN_STATE:
        // From a combo step the opener is the step's own follow-up; otherwise it comes out of charging.
        if (IsCombo(current)) {
            c.atk = true;
        } else {
            c.charge = true;
            c.atk = current == StateID::CHARGE_KI_STATE;
        }
        break;
    case StateID::COUNTER_STATE:
        c.charge = true;
        c.block = current == StateID::CHARGE_KI_STATE;
        break;
    case StateID::KI_BEAM_STATE:
        c.charge = true;
        c.ki = current == StateID::CHARGE_KI_STATE;
        break;
    case StateID::TELEPORT_STATE:
        if (_queued == StateID::TELEPORT_ATK_STATE) {
            c.combo = true;
        } else if (IsCombo(current)) {
            c.atk = true; // a combo step that dashes to its next blow
        } else {
            c.charge = true; // teleport next to the opponent comes out of charging
            c.teleport = current == StateID::CHARGE_KI_STATE;
        }
        break;
    case StateID::POWER_UP_STATE:
    case StateID::TRANSFORM_STATE:
        c.transform = true;
        break;
    case StateID::SPECIAL_SKILL_STATE:
    case StateID::SPECIAL_COMBO_BEGIN:
        c.special = true;
        break;
    default:
        break;
    }
}

void AutoPilot::Apply(const Controls& c) {
    engine::InputSystem& in = engine::Input::System();
    in.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, c.x);
    in.SetScriptedAxis(InputManager::AXIS_VERTICAL, c.y);
    in.SetScriptedButton(InputManager::BTN_BLOCK, c.block);
    in.SetScriptedButton(InputManager::BTN_CHARGE, c.charge);
    struct TapButton {
        bool want;
        uint32_t bit;
        const char* name;
    };
    const TapButton taps[] = {
        {c.atk, T_ATK, InputManager::BTN_ATK},
        {c.ki, T_KI, InputManager::BTN_KI},
        {c.teleport, T_TELEPORT, InputManager::BTN_TELEPORT},
        {c.combo, T_COMBO, InputManager::BTN_COMBO},
        {c.special, T_SPECIAL, InputManager::BTN_SPECIAL},
        {c.transform, T_TRANSFORM, InputManager::BTN_TRANSFORM_POWER},
        {c.push, T_PUSH, InputManager::BTN_PUSH_KI},
    };
    uint32_t down = 0;
    for (const TapButton& t : taps) {
        // A press is an edge: a button down last frame goes up for one frame first.
        bool press = t.want && !(_tapsLastFrame & t.bit);
        in.SetScriptedButton(t.name, press);
        if (press) down |= t.bit;
    }
    _tapsLastFrame = down;
    _holding = true;
}

void AutoPilot::ReleaseControls() {
    if (!_holding) return;
    _holding = false;
    _tapsLastFrame = 0;
    Apply(Controls{});
    _holding = false;
}

} // namespace vaeloria
