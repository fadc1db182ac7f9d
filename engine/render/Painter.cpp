/*
 * Binds the material's data keys to its members, with the effect kind written as a name.
 */
#include "engine/render/Painter.h"

#include "engine/assets/FieldSet.h"

namespace engine {

void MaterialSpec::DeclareFields(FieldBuilder<MaterialSpec>& fields) {
    // A new Kind needs its name in this list too, or data has no name to select it by.
    fields
        .Field("kind", &MaterialSpec::kind,
               {{"DEFAULT", MaterialSpec::DEFAULT},
                {"OUTLINE", MaterialSpec::OUTLINE},
                {"DEAD_TINT", MaterialSpec::DEAD_TINT},
                {"HSV", MaterialSpec::HSV}})
        .Field("outlineColor", &MaterialSpec::outlineColor)
        .Field("outlineWidth", &MaterialSpec::outlineWidth)
        .Field("hue", &MaterialSpec::hue)
        .Field("saturation", &MaterialSpec::saturation)
        .Field("value", &MaterialSpec::value);
}

} // namespace engine
