#pragma once
// Where a data file went wrong: the file, the JSON pointer inside it and what was expected there.
// Templates and data assets keep the last one so the app can exit with a clear message and a non-zero status.
#include <string>

namespace engine {

struct AssetError {
    std::string file;     // asset path as given to the store, with its ".json"
    std::string jsonPath; // JSON pointer ("/children/2/components/0/fields/speed"); empty for the whole file
    std::string message;  // what was expected ("expected a number, got string")

    bool IsSet() const { return !message.empty(); }
    // "Characters/PLAYER.json at /children/2/fields/speed: expected a number, got string"
    std::string ToString() const;
};

} // namespace engine
