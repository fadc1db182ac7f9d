#pragma once
// Children left to right in sibling order. See LinearLayoutGroup.
#include "engine/widgets/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace engine
