#pragma once
// Which camera controller a stage wants.

namespace vaeloria {

enum class CAMARE_TYPE : int { PERSPECTIVE = 0, ORTHOGRAPHIC = 1 };

} // namespace vaeloria
