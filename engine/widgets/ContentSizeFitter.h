#pragma once
// Sizes this rect to the preferred size of the LayoutGroup on the same object (scroll contents that grow
// with their children). It acts inside the group's layout pass; alone it does nothing.
#include "engine/widgets/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { UNCONSTRAINED, PREFERRED_SIZE };
    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::UNCONSTRAINED;
};

} // namespace engine
