#pragma once
// Children top to bottom in sibling order. See LinearLayoutGroup.
#include "engine/widgets/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace engine
