/*
 * Decides which spins the wheel offers by comparing the stored moment with the clock, and keeps
 * the round counters that follow from it. InitGame picks the state, OnReadyForNextRound stores
 * what is spent and raises the page hook that fits the counters, and Update runs the wait down and
 * signals its end. A spin request passes ValidateRound and AllowRound, and the spining flag then
 * holds off both InitGame and further spins.
 */
#include "game/ui/screens/MiniGame_Controller.h"

#include <cstdio>

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/screens/PrizeWheel.h"

namespace vaeloria {

namespace {
std::function<int64_t()> g_clock;

// 100 ns ticks from 0001-01-01 to 1970-01-01, and the kind bits of a UTC date-time's binary form.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;
constexpr int64_t TICKS_PER_SECOND = 10000000LL;
constexpr uint64_t KIND_UTC = 0x4000000000000000ULL;
constexpr uint64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFULL;

void Raise(const std::function<void()>& hook) {
    if (hook) hook();
}
} // namespace

int64_t MiniGame_Controller::Now() {
    if (g_clock) return g_clock();
    static engine::TrustedClock clock; // anchored once per run: device clock changes later do not move it
    return clock.Now();
}

void MiniGame_Controller::SetClock(std::function<int64_t()> unixNow) {
    g_clock = std::move(unixNow);
}

// Unix second 0 is 621355968000000000 ticks; with the UTC bit set the stored text is
// "5233041986427387904".
std::string MiniGame_Controller::EncodeMoment(int64_t unixSeconds) {
    const uint64_t ticks = uint64_t(unixSeconds * TICKS_PER_SECOND + UNIX_EPOCH_TICKS) & TICKS_MASK;
    return std::to_string(int64_t(ticks | KIND_UTC));
}

bool MiniGame_Controller::DecodeMoment(const std::string& text, int64_t& unixSeconds) {
    if (text.empty() || text.size() > 20) return false;
    size_t used = 0;
    long long raw = 0;
    try {
        raw = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    // stoll stops at the first character that is not part of the number, so "123x" parses as 123
    // and is caught here.
    if (used != text.size()) return false;
    const int64_t ticks = int64_t(uint64_t(raw) & TICKS_MASK);
    unixSeconds = (ticks - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
    return true;
}

int64_t MiniGame_Controller::ReadNextSpin() {
    const int64_t now = Now();
    // With the default times an absent key counts as 172800 s old, beyond the 72000 s reset mark
    // in InitGame, so a first run opens with free spins.
    if (!engine::PlayerPrefs::HasKey(NEXT_SPIN_KEY)) return now - ABSENT_AGE;
    const std::string text = engine::PlayerPrefs::GetString(NEXT_SPIN_KEY);
    int64_t at = 0;
    if (!DecodeMoment(text, at)) {
        engine::Log::Warning("[LuckyWheel] \"NextLuckySpin\" is not a moment (" + text + "); read as absent");
        return now - ABSENT_AGE;
    }
    return at;
}

void MiniGame_Controller::WriteNextSpin(int64_t unixSeconds) {
    engine::PlayerPrefs::SetString(NEXT_SPIN_KEY, EncodeMoment(unixSeconds));
    engine::PlayerPrefs::Save();
}

// Fractions are cut off and negatives show as zero: 3725.9 gives 01:02:05.
std::string MiniGame_Controller::FormatCountdown(float seconds) {
    const long long total = seconds > 0 ? (long long)seconds : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

void MiniGame_Controller::OnEnable() {
    if (_StartGameWhenEnabled) InitGame();
}

void MiniGame_Controller::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) InitGame();
}

void MiniGame_Controller::InitGame() {
    // A running spin is already counted, and rebuilding the state when focus returns would replace
    // its counters.
    if (spining) return;
    const int64_t now = Now();
    int64_t next = ReadNextSpin();
    if (next - now > _TimeToNextRound) {
        // A moment further ahead than one round's wait can only come from a clock that jumped back.
        engine::Log::Info("[LuckyWheel] the next spin lay " + std::to_string(next - now) +
                          " s ahead; waiting one round instead");
        next = now + _TimeToNextRound;
        WriteNextSpin(next);
    }
    const int64_t elapsed = now - next;
    // A ready step still pending from an earlier call would run in addition to the one set up
    // below.
    CancelInvoke("ReadyForNextRound");
    // With the defaults the mark is 86400 - 14400 = 72000 s. A stored moment 80000 s ago resets to
    // free spins, one 3600 s ago gives video spins, and one 1800 s ahead makes elapsed -1800 and
    // the countdown 1800.
    if (elapsed > int64_t(_TimeToReset) - _TimeToNextRound) {
        stateID = 0;
        flagActiveVideo = true;
        countdowntime = 0;
        ResetGame();
    } else if (elapsed > 0) {
        stateID = 1;
        flagActiveVideo = false;
        countdowntime = 0;
        mIsPlaying = true;
        mNumFreeRounds = 0;
        mNumPayedRounds = 0;
        if (PrizeWheel* w = _Game.Get()) w->SetUpWheel();
        ReadyAfterDelay();
    } else {
        flagActiveVideo = false;
        stateID = -1;
        countdowntime = float(-elapsed);
        mIsPlaying = true;
        mNumFreeRounds = 0;
        // Counting all video rounds as used leads OnReadyForNextRound to its last branch, the
        // wait.
        mNumPayedRounds = _InitialVideoRounds;
        if (PrizeWheel* w = _Game.Get()) w->SetUpWheel();
        ReadyAfterDelay();
    }
}

void MiniGame_Controller::StopGame() {
    mIsPlaying = false;
    mNumFreeRounds = 0;
    mNumPayedRounds = 0;
    Raise(_DisableAllObj);
}

void MiniGame_Controller::StartGame(int freeRounds, int paidRounds) {
    mIsPlaying = true;
    mNumFreeRounds = freeRounds;
    mNumPayedRounds = paidRounds;
    if (PrizeWheel* w = _Game.Get()) w->SetUpWheel();
    Raise(_DisableAllObj);
}

void MiniGame_Controller::ResetGame() {
    StopGame();
    StartGame(_InitialFreeRounds, 0);
    OnReadyForNextRound();
}

void MiniGame_Controller::ReadyAfterDelay() {
    if (_TimeBeforeStartRound <= 0) {
        OnReadyForNextRound();
        return;
    }
    Invoke("ReadyForNextRound", _TimeBeforeStartRound, [this] { OnReadyForNextRound(); });
}

void MiniGame_Controller::OnReadyForNextRound() {
    if (!mIsPlaying) return;
    PrizeWheel* wheel = _Game.Get();
    if (!wheel || !wheel->CanPlayRound()) {
        StopGame();
        return;
    }
    StoreSpentRound();
    if (mNumFreeRounds >= 1) {
        Raise(_OnUpdateFreeRounds);
    } else if (mNumPayedRounds < _InitialVideoRounds) {
        Raise(_OnUpdateVideoRound);
    } else {
        // A wait restored by InitGame, state -1, keeps its remaining seconds; one that begins now
        // gets the full length.
        if (stateID != -1) countdowntime = float(_TimeToNextRound);
        Raise(_OnVideoRoundEnd);
        flagActiveVideo = false;
    }
}

// State -1 writes nothing, because the stored moment is the end of the running wait and stamping
// it again would push that end back. While video rounds remain the moment is now, so coming back
// before the reset mark does not bring free spins.
void MiniGame_Controller::StoreSpentRound() {
    if (!mIsPlaying || mNumFreeRounds >= 1) return;
    if (mNumPayedRounds < _InitialVideoRounds)
        WriteNextSpin(Now());
    else if (stateID != -1)
        WriteNextSpin(Now() + _TimeToNextRound);
}

void MiniGame_Controller::Update() {
    if (countdowntime > 0) {
        countdowntime -= engine::Time::deltaTime;
        if (engine::Text* t = CountTimeText.Get()) t->SetText(FormatCountdown(countdowntime));
    } else if (!flagActiveVideo && !spining) {
        // Set before the hook, so that the end of a wait is signalled once and not in each
        // following frame.
        flagActiveVideo = true;
        Raise(_OnVideoRoundActive);
    }
}

void MiniGame_Controller::ReopenVideoRounds() {
    // The state must leave -1 before the ready step, or StoreSpentRound would write nothing and
    // the last video spin would start no new wait.
    stateID = 1;
    StartGame(0, 0);
    OnReadyForNextRound();
}

void MiniGame_Controller::ValidateRound() {
    if (!mIsPlaying || spining) {
        DenyRound();
        return;
    }
    AllowRound();
}

void MiniGame_Controller::AllowRound() {
    PrizeWheel* wheel = _Game.Get();
    if (!wheel || !wheel->CanPlayRound()) return;
    // Free rounds count down, video rounds count up to _InitialVideoRounds. The round is spent
    // before the wheel starts, so a StoreSpentRound call during the spin already sees it; on the
    // third of three video spins that stores now + 14400 s.
    if (mNumFreeRounds > 0)
        --mNumFreeRounds;
    else
        ++mNumPayedRounds;
    Raise(_DisableAllObj);
    wheel->StartRound();
    spining = true;
}

void MiniGame_Controller::DenyRound() {
    // A turning wheel is not cancelled, so a request during a spin changes nothing.
    if (PrizeWheel* w = _Game.Get(); w && !spining) w->CancelRound();
}

void MiniGame_Controller::DeclareFields(engine::FieldBuilder<MiniGame_Controller>& fields) {
    fields.Field("_Game", &MiniGame_Controller::_Game)
        .Field("CountTimeText", &MiniGame_Controller::CountTimeText)
        .Field("_StartGameWhenEnabled", &MiniGame_Controller::_StartGameWhenEnabled)
        .Field("_TimeBeforeStartRound", &MiniGame_Controller::_TimeBeforeStartRound)
        .Field("_InitialFreeRounds", &MiniGame_Controller::_InitialFreeRounds)
        .Field("_InitialVideoRounds", &MiniGame_Controller::_InitialVideoRounds)
        .Field("_TimeToNextRound", &MiniGame_Controller::_TimeToNextRound)
        .Field("_TimeToReset", &MiniGame_Controller::_TimeToReset);
}

} // namespace vaeloria
