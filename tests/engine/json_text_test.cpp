/*
 * Checks parseJsonKeepingFirst by dumping the parsed value back to compact text, or by asking
 * whether it was discarded.
 */
#include "engine/data/json_text.h"

#include <gtest/gtest.h>

TEST(JsonTextTest, ARepeatedNameKeepsItsFirstValueAtEveryDepth) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Names are dropped per object: the inner "a" in the third case survives although the outer
    // object has one too. The last case also shows that members keep the order of first appearance
    // instead of being sorted.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", R"({"a":1})"},
        {R"({"a": {"x": 1}, "a": {"y": 2}})", R"({"a":{"x":1}})"},
        {R"({"a": 1, "b": {"a": 2, "a": 3}})", R"({"a":1,"b":{"a":2}})"},
        {R"([{"k": "first", "k": "second"}, {"k": "own"}])", R"([{"k":"first"},{"k":"own"}])"},
        {R"({"outer": {"inner": {"k": 1}, "inner": {"k": 2}}, "next": {"k": 3, "k": 4}})",
         R"({"outer":{"inner":{"k":1}},"next":{"k":3}})"},
        {R"({"b": 1, "a": 2, "b": 3})", R"({"b":1,"a":2})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::parseJsonKeepingFirst(c.text).dump(), c.expected) << c.text;
    }
}

TEST(JsonTextTest, TextThatIsNotJsonIsDiscarded) {
    for (const char* text : {"", "{", R"({"a": 1,})", "wig"}) {
        EXPECT_TRUE(engine::parseJsonKeepingFirst(text).is_discarded()) << text;
    }
}

TEST(JsonTextTest, NestingDeeperThanTheLimitIsDiscarded) {
    // Arrays and objects both count as levels: an object in an array makes two and passes, a
    // further array makes three.
    EXPECT_EQ(engine::parseJsonKeepingFirst(R"([{"a": 1}])", 2).dump(), R"([{"a":1}])");
    EXPECT_TRUE(engine::parseJsonKeepingFirst(R"([{"a": [1]}])", 2).is_discarded());
    EXPECT_TRUE(engine::parseJsonKeepingFirst(std::string(70000, '[') + std::string(70000, ']'), 32).is_discarded());
}
