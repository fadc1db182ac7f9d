#pragma once
namespace vaeloria {
// Music tracks played by AudioManager (the values are stable: saved data and tables name them by number).
enum class MusicIndex : int { None = -1, MENU = 0, BATTLE = 4 };
} // namespace vaeloria
