#pragma once
namespace vaeloria {
enum class MusicIndex : int { None = -1, MENU = 0, BATTLE = 4 };
}
