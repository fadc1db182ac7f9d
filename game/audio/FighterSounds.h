#pragma once
// The shipped fighter sounds: one clip per SoundIndex at "sounds/fighter/<lower-case name>.wav". Fighter
// data may name these paths (or leave a record's clip empty to get them); Defaults() is a full sound list
// for fighters whose data has none yet.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CharacterInfo.h"
#include "game/data/FighterEnums.h"

namespace vaeloria {

struct FighterSounds {
    static constexpr const char* FOLDER = "sounds/fighter/";

    // Every index that has a sound (None and the unused 13 excluded), in enum order.
    static const std::vector<SoundIndex>& All();
    // "KI_BLAST"; empty for None or an unknown value.
    static std::string_view NameOf(SoundIndex index);
    // "sounds/fighter/ki_blast.wav"; empty for None or an unknown value.
    static std::string PathOf(SoundIndex index);
    // True for the sounds that loop until stopped (the ki charge loop).
    static bool IsLoop(SoundIndex index);
    // One record per index of All(): shipped clip, volume 0.7 (hits a little louder), looping where IsLoop.
    static std::vector<SoundData> Defaults();
};

} // namespace vaeloria
