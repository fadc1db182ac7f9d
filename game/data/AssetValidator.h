#pragma once
// Checks the game data as a whole: the rules of DataRules.h over every table, definition and sound list
// (ids, references, enumerations, number ranges, combat rules), every stage, animation set, rig and skin
// through its real loader, and every file the data points at present in the asset store. The shipped data
// passes with no findings (a test holds it there); tools and tests run it, the loaders run the same rules.
#include <string>
#include <vector>

namespace vaeloria {

struct AssetReport {
    // Wrong data: each line names the file, the record (id or row) and the field.
    std::vector<std::string> dataErrors;
};

class AssetValidator {
public:
    // Reads the eight tables and every fighter definition from the current asset root. Does not touch
    // ConfigDataManager's loaded tables.
    static AssetReport Run();
    // One sound or music list ("sounds/MenuSounds.json" with its "sounds" array, "music/Music.json" with
    // "musics"): the findings of Run() for that file alone.
    static std::vector<std::string> CheckSoundList(const std::string& file, const char* key);

    // Where an avatar or stage picture lives, by its sprite name.
    static std::string AvatarSpritePath(const std::string& sprite) {
        return "sprites/avatars/" + sprite + ".svg";
    }
    static std::string StageSpritePath(const std::string& sprite) {
        return "sprites/stages/" + sprite + ".svg";
    }
};

} // namespace vaeloria
