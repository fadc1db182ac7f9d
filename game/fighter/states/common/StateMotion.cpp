/*
 * Finds push rows, with a still row as the fallback, and turns vectors by an angle.
 */
#include "game/fighter/states/common/StateMotion.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"

namespace vaeloria::StateMotion {

const PushData& FindPushData(PushType type) {
    const auto& table = ConfigDataManager::configPush;
    if (const PushData* row = table ? table->GetRecord(int64_t(type)) : nullptr) return *row;
    static uint64_t warned = 0; // one line per missing type for the whole run
    // The low six bits pick both the warning bit and the fallback slot, which keeps the index
    // within 0 to 63; type 65 would share slot 1 with type 1.
    int bit = int(type) & 63;
    if (!(warned & (uint64_t(1) << bit))) {
        warned |= uint64_t(1) << bit;
        engine::Log::Error("[FighterState] no push row " + std::to_string(int(type)) +
                           "; the move stands still");
    }
    // Static storage keeps the returned reference valid after the call.
    static PushData none[64]; // a still push of each type
    none[bit].pushType = type;
    return none[bit];
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    // For example, (1, 0) turned by 90 degrees has c near 0 and s = 1, giving about (0, 1).
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace vaeloria::StateMotion
