#pragma once
// The kind of a skill as other skills see it on contact.
namespace vaeloria {

enum class KI_MOVE_TYPE : int {
    KI_BLAST = 0,
    KI_BEAM = 1,
    KI_BALL = 2,
};

} // namespace vaeloria
