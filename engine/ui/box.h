#pragma once
// Linear layouts. A box places its widget children one after another in child order (z-order,
// then order of arrival): a VBox from its top edge downwards, an HBox from its left edge
// rightwards, each child's margins kept around it and its gravity deciding where it sits
// across the box. Sizes are content sizes times scale; a child's anchor point is respected.
// Children that are not widgets (sprites, labels) keep the position they were given.
#include "engine/ui/layout.h"

namespace engine {

class VBox : public Layout {
public:
    static VBox* create();
    static VBox* create(const Size& size);
    void doLayout() override;

private:
    VBox() = default;
};

class HBox : public Layout {
public:
    static HBox* create();
    static HBox* create(const Size& size);
    void doLayout() override;

private:
    HBox() = default;
};

}  // namespace engine
