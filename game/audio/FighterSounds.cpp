/*
 * Maps each SoundIndex to a name, a clip path and a default record, all drawn from one table. All
 * lists the table's indices, NameOf searches it, PathOf builds a file path from the name, and
 * Defaults combines these into full records. Adding a sound means adding a table row and a clip
 * file with the matching lower-case name.
 */
#include "game/audio/FighterSounds.h"

#include <cctype>
#include <utility>

namespace vaeloria {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation. The
// row order becomes the order of All() and Defaults(), and an index without a row has no name,
// path or default record.
const std::vector<std::pair<SoundIndex, std::string_view>>& Table() {
    static const std::vector<std::pair<SoundIndex, std::string_view>> table = {
        {SoundIndex::TELEPORT, "TELEPORT"},
        {SoundIndex::KI_CHARGE_START, "KI_CHARGE_START"},
        {SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP"},
        {SoundIndex::JUMP, "JUMP"},
        {SoundIndex::ATK_1, "ATK_1"},
        {SoundIndex::ATK_2, "ATK_2"},
        {SoundIndex::ATK_3, "ATK_3"},
        {SoundIndex::HIT_1, "HIT_1"},
        {SoundIndex::HIT_2, "HIT_2"},
        {SoundIndex::HIT_3, "HIT_3"},
        {SoundIndex::HIT_4, "HIT_4"},
        {SoundIndex::HIT_5, "HIT_5"},
        {SoundIndex::KI_BEAM_CHARGE, "KI_BEAM_CHARGE"},
        {SoundIndex::KI_BEAM_ACTIVE, "KI_BEAM_ACTIVE"},
        {SoundIndex::TRANSFORM, "TRANSFORM"},
        {SoundIndex::COUNTER, "COUNTER"},
        {SoundIndex::GROUND_SMASH, "GROUND_SMASH"},
        {SoundIndex::SPECIAL_SKILL_ACTIVE, "SPECIAL_SKILL_ACTIVE"},
        {SoundIndex::BALL_EXPLOSION, "BALL_EXPLOSION"},
        {SoundIndex::DRAGON_PUNCH, "DRAGON_PUNCH"},
        {SoundIndex::DASH, "DASH"},
        {SoundIndex::SPECIAL_SKILL_CHARGE, "SPECIAL_SKILL_CHARGE"},
        {SoundIndex::TRANSFORM_PRE, "TRANSFORM_PRE"},
        {SoundIndex::ACTION_PRE, "ACTION_PRE"},
        {SoundIndex::SPECIAL_SKILL_RELEASE, "SPECIAL_SKILL_RELEASE"},
        {SoundIndex::KI_BLAST, "KI_BLAST"},
        {SoundIndex::KI_BLAST_EXP, "KI_BLAST_EXP"},
        {SoundIndex::SLASH, "SLASH"},
        {SoundIndex::COUNTER_ACTIVE, "COUNTER_ACTIVE"},
        {SoundIndex::KI_BEAM_COUNTER, "KI_BEAM_COUNTER"},
        {SoundIndex::HIT_SLASH_1, "HIT_SLASH_1"},
        {SoundIndex::HIT_SLASH_2, "HIT_SLASH_2"},
        {SoundIndex::HIT_SLASH_3, "HIT_SLASH_3"},
    };
    return table;
}
} // namespace

const std::vector<SoundIndex>& FighterSounds::All() {
    static const std::vector<SoundIndex> all = [] {
        std::vector<SoundIndex> v;
        for (const auto& [index, name] : Table())
            v.push_back(index);
        return v;
    }();
    return all;
}

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view FighterSounds::NameOf(SoundIndex index) {
    for (const auto& [i, name] : Table())
        if (i == index) return name;
    return {};
}

std::string FighterSounds::PathOf(SoundIndex index) {
    std::string_view name = NameOf(index);
    if (name.empty()) return {};
    std::string path = FOLDER;
    // Letters are lowered while digits and underscores pass through: HIT_SLASH_1 gives
    // "hit_slash_1.wav". The cast is needed because std::tolower is undefined for negative char
    // values.
    for (char c : name)
        path += char(std::tolower(static_cast<unsigned char>(c)));
    return path + ".wav";
}

bool FighterSounds::IsLoop(SoundIndex index) {
    return index == SoundIndex::KI_CHARGE_LOOP;
}

std::vector<SoundData> FighterSounds::Defaults() {
    std::vector<SoundData> list;
    for (SoundIndex index : All()) {
        SoundData d;
        d.Name = std::string(NameOf(index));
        d.soundIndex = index;
        d.clip = PathOf(index);
        const int i = int(index);
        // Compares enum numbers, not names, so HIT_1 to HIT_5 must stay together in SoundIndex: a
        // value placed between them would also get 0.85. HIT_3 gets 0.85, JUMP gets 0.7.
        d.volume = (i >= int(SoundIndex::HIT_1) && i <= int(SoundIndex::HIT_5)) ? 0.85f : 0.7f;
        d.isLoop = IsLoop(index);
        list.push_back(std::move(d));
    }
    return list;
}

} // namespace vaeloria
