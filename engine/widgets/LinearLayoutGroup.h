#pragma once
// Children in one row or column, in sibling order, `spacing` apart. With controlChildWidth/Height the group
// sets that size: across the axis the child fills the padded width/height; along the axis the children share
// it equally. Otherwise each child keeps its own size.
#include "engine/widgets/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f; // canvas units
    bool controlChildWidth = false;
    bool controlChildHeight = false;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
    Vector2 Arrange(const std::vector<UIRect*>& children, Vector2 size) override;
    uint64_t SettingsHash() const override;

private:
    bool _vertical;
};

} // namespace engine
