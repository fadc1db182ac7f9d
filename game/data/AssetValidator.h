#pragma once
// Checks the shipped data as a whole: every id a table or definition names exists, the ladders and stages are
// numbered the way the flows walk them, every fighter definition loads and holds what its states read, and
// every file the data points at is present in the asset store.
// Art, sound, templates and animation sets are authored after the data, so a missing file under Effects/,
// Skills/, Map/, Animator/, sounds/ or sprites/ is reported apart from real data errors.
#include <string>
#include <vector>

namespace vaeloria {

struct AssetReport {
    // Wrong data: each line names the file, the record (id or row) and the field.
    std::vector<std::string> dataErrors;
    // Files referred to but not authored yet, one line per file: "<path> (first referred by <file>:
    // <field>)".
    std::vector<std::string> notAuthored;
};

class AssetValidator {
public:
    // Reads the eight tables and every fighter definition from the current asset root. Does not touch
    // ConfigDataManager's loaded tables.
    static AssetReport Run();

    // Where an avatar or stage picture lives, by its sprite name.
    static std::string AvatarSpritePath(const std::string& sprite) {
        return "sprites/avatars/" + sprite + ".svg";
    }
    static std::string StageSpritePath(const std::string& sprite) {
        return "sprites/stages/" + sprite + ".svg";
    }
};

} // namespace vaeloria
