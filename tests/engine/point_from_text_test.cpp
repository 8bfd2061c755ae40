/*
 * Runs a table of texts through pointFromText, checking both the returned verdict and the point
 * left behind.
 */
#include "engine/data/point_from_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    bool ok;
    engine::Vec2 point;
};

TEST(PointFromText, ParsesWellFormedAndRejectsTheRest) {
    const Case cases[] = {
        {"{1,2}", true, {1, 2}},
        {"{ -3.5 , 40.25 }", true, {-3.5f, 40.25f}},
        {"  {0,0}  ", true, {0, 0}},
        {"{1e2,-2E-1}", true, {100, -0.2f}},
        {"", false, {}},
        {"{1,2", false, {}},
        {"1,2}", false, {}},
        {"{1 2}", false, {}},
        {"{1,}", false, {}},
        {"{a,2}", false, {}},
        {"{1,2,3}", false, {}},
        {"{1,2} trailing", false, {}},
        {"{nan,2}", false, {}},
        {"{1,-inf}", false, {}},
        {"{1e39,0}", false, {}},
    };
    for (const Case& c : cases) {
        // Starting at (9, 9) shows that a rejected text overwrites the point: those rows expect a
        // default Vec2, so leaving the old value in place would fail.
        engine::Vec2 point(9, 9);
        EXPECT_EQ(engine::pointFromText(c.text, point), c.ok) << c.text;
        EXPECT_EQ(point, c.point) << c.text;
    }
}

}  // namespace
