#pragma once
// The lucky wheel's round accounting: free spins that come back after a long absence, spins paid by a
// rewarded video, and the wait until the next ones, kept across runs in the plain preference
// "NextLuckySpin" (the moment of the next free spin, on the tamper-resistant clock).
//
// Cycle: reset (free spins) -> free spins used -> video spins (each one stamps "NextLuckySpin" = now) ->
// video spins used -> waiting with a countdown ("NextLuckySpin" = now + _TimeToNextRound) -> countdown over
// -> video spins again. More than _TimeToReset - _TimeToNextRound seconds past "NextLuckySpin" starts over
// with free spins. A stored moment further ahead than _TimeToNextRound (a clock that jumped) is pulled back
// to now + _TimeToNextRound, so the wait is never longer than one round's.
//
// The page binds the five hooks to its buttons and labels (LuckyWheelView).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/widgets/Text.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PrizeWheel;

class MiniGame_Controller : public engine::Component {
public:
    static constexpr const char* NEXT_SPIN_KEY = "NextLuckySpin";
    static constexpr int64_t ABSENT_AGE = 2 * 24 * 3600; // a missing key reads as now minus two days
    static void DeclareFields(engine::FieldBuilder<MiniGame_Controller>& fields);

    engine::Ref<PrizeWheel> _Game;
    engine::Ref<engine::Text> CountTimeText;
    bool _StartGameWhenEnabled = true;
    float _TimeBeforeStartRound = 0.0f; // seconds
    int _InitialFreeRounds = 1;
    int _InitialVideoRounds = 3;
    int _TimeToNextRound = 4 * 3600; // seconds
    int _TimeToReset = 24 * 3600;    // seconds

    int mNumFreeRounds = 0;
    int mNumPayedRounds = 0;
    bool mIsPlaying = false;
    float countdowntime = 0.0f; // seconds; <= 0: none
    int stateID = 0;            // -1 waiting for the next free spin, 0 freshly reset, 1 ready
    bool flagActiveVideo = true;
    bool spining = false;

    std::function<void()> _DisableAllObj, _OnUpdateFreeRounds, _OnUpdateVideoRound, _OnVideoRoundEnd,
        _OnVideoRoundActive;

    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Update() override;

    // Reads "NextLuckySpin" and sets the cycle up for it (not during a spin).
    void InitGame();
    void OnReadyForNextRound();
    // Stores the "NextLuckySpin" the rounds left call for (none while free spins are left). The ready step
    // does, and a payout at once, so that leaving the game before that step cannot offer the spin again.
    void StoreSpentRound();
    // The spin request: a free spin if one is left, else a video spin; cancelled with no active cycle.
    void ValidateRound();
    void AllowRound();
    void DenyRound();
    // The page's binding of the end of the wait: video spins again.
    void ReopenVideoRounds();
    // Spins left now: the free ones, or the video ones of this cycle.
    int VideoRoundsLeft() const { return _InitialVideoRounds - mNumPayedRounds; }

    // "{0:D2}:{1:D2}:{2:D2}": whole hours, minutes and seconds of `seconds`.
    static std::string FormatCountdown(float seconds);

    // Unix seconds now on the tamper-resistant clock, or a test's own (nullptr restores the clock).
    static int64_t Now();
    static void SetClock(std::function<int64_t()> unixNow);
    // "NextLuckySpin" in unix seconds (now minus two days when absent or unreadable), and its writer. The
    // stored text is the 64-bit binary form of a UTC date-time: 100 ns ticks since 0001-01-01 with the UTC
    // kind bit set.
    static int64_t ReadNextSpin();
    static void WriteNextSpin(int64_t unixSeconds);
    static std::string EncodeMoment(int64_t unixSeconds);
    // False for text that is not such a moment.
    static bool DecodeMoment(const std::string& text, int64_t& unixSeconds);

private:
    void ResetGame();
    void StopGame();
    void StartGame(int freeRounds, int paidRounds);
    void ReadyAfterDelay();
};

} // namespace vaeloria
