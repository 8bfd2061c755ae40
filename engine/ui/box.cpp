/*
 * Stacks a box's widget children along one axis. Each doLayout() walks the children with a running
 * edge, the top for VBox and the left for HBox, which every widget moves on by its scaled size and
 * both margins along that axis. The sums are done on bottom-left corners with y pointing up, and
 * placeBottomLeft() alone turns a corner into a node position.
 */
#include "engine/ui/box.h"

#include <cmath>

namespace engine {

namespace {

template <typename Box>
Box* createBox(Box* box, const Size& size) {
    box->init();
    box->autorelease();
    box->setContentSize(size);
    return box;
}

Size scaledSize(const Node& node) {
    const Size& size = node.getContentSize();
    return {size.width * std::fabs(node.getScaleX()), size.height * std::fabs(node.getScaleY())};
}

// Puts the child's scaled rectangle with its bottom-left corner at the given point.
void placeBottomLeft(Widget& child, const Size& size, float left, float bottom) {
    // A child that ignores its anchor is positioned by its corner, so the offset must be zero.
    // Otherwise left 10, width 40 and anchor 0.5 give x = 30.
    const Vec2 anchor = child.isIgnoreAnchorPointForPosition() ? Vec2() : child.getAnchorPoint();
    child.setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
}

}  // namespace

VBox* VBox::create() { return create(Size()); }
VBox* VBox::create(const Size& size) { return createBox(new VBox(), size); }
HBox* HBox::create() { return create(Size()); }
HBox* HBox::create(const Size& size) { return createBox(new HBox(), size); }

void VBox::doLayout() {
    const Size& box = getContentSize();
    float top = box.height;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child) continue;
        const LinearLayoutParameter& parameter = child->getLayoutParameter();
        const Margin& margin = parameter.margin;
        const Size size = scaledSize(*child);
        float left = margin.left;
        if (parameter.gravity == LinearGravity::RIGHT) {
            left = box.width - size.width - margin.right;
        } else if (parameter.gravity == LinearGravity::CENTER_HORIZONTAL) {
            // The margins shift a centred child by their full difference: box 100, child 40, left
            // margin 10 and right 0 give 30 + 10 = 40.
            left = (box.width - size.width) / 2 + margin.left - margin.right;
        }
        // With top 100, margins of 5 and height 20, the bottom is 75 and the next child starts
        // from 70. Nothing clamps this, so children that do not fit run below zero.
        const float bottom = top - margin.top - size.height;
        placeBottomLeft(*child, size, left, bottom);
        top = bottom - margin.bottom;
    }
}

void HBox::doLayout() {
    const Size& box = getContentSize();
    float left = 0;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child) continue;
        const LinearLayoutParameter& parameter = child->getLayoutParameter();
        const Margin& margin = parameter.margin;
        const Size size = scaledSize(*child);
        // Top is the fallback for any gravity other than the two tested below.
        float bottom = box.height - margin.top - size.height;
        if (parameter.gravity == LinearGravity::BOTTOM) {
            bottom = margin.bottom;
        } else if (parameter.gravity == LinearGravity::CENTER_VERTICAL) {
            bottom = (box.height - size.height) / 2 + margin.bottom - margin.top;
        }
        const float childLeft = left + margin.left;
        placeBottomLeft(*child, size, childLeft, bottom);
        left = childLeft + size.width + margin.right;
    }
}

}  // namespace engine
