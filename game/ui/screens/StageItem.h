#pragma once
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/CachedComponent.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

// One stage tile: its picture and the selection marker. The screen binds the click.
class StageItem : public CachedComponent {
public:
    static void DeclareFields(engine::FieldBuilder<StageItem>& fields);
    engine::Ref<engine::Button> BTN_CHOOSE;
    engine::Ref<engine::Image> IMG_AVATAR;
    engine::Ref<engine::GameObject> CHOOOSED;
    engine::Ref<engine::Text> LBL_NAME; // the stage's name; may be unset

    // The picture's asset path; empty keeps the template's stand-in picture.
    void InitItem(const std::string& avatar);
    void SetChoosed(bool isChoosed);
};

} // namespace vaeloria
