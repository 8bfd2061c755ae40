/*
 * Pins that a rectangle's far corner counts as inside it.
 */
#include <gtest/gtest.h>
#include "engine/base/geometry.h"

TEST(Geometry, RectContainsItsEdges) {
    engine::Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({10.5f, 0}));
}
