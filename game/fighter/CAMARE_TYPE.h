#pragma once
// Which camera a stage is framed with. Stored by number in stage templates.

namespace vaeloria {

enum class CAMARE_TYPE : int { PERSPECTIVE = 0, ORTHOGRAPHIC = 1 };

} // namespace vaeloria
