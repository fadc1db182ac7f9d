/*
 * Keeps the paths in one static array shared by the calls, with empty strings in the slots between
 * indices that were set.
 */
#include "engine/widgets/TextSprites.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}
} // namespace

void TextSprites::Set(int index, std::string path) {
    if (index < 0 || index > 4096) {
        Log::Warning("[UI] TextSprites index out of range: " + std::to_string(index));
        return;
    }
    auto& paths = Paths();
    if (size_t(index) >= paths.size()) paths.resize(size_t(index) + 1);
    paths[size_t(index)] = std::move(path);
}

std::string_view TextSprites::Get(int index) {
    auto& paths = Paths();
    if (index < 0 || size_t(index) >= paths.size()) return {};
    // The view points into the stored string, so use it before the next Set or Clear.
    return paths[size_t(index)];
}

void TextSprites::Clear() {
    Paths().clear();
}

} // namespace engine
