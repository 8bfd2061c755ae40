/*
 * Checks that the engine's log keeps formatted lines in memory for reading back and drops the
 * oldest ones on a long run. Both tests share the process-wide list of lines, so they clear it
 * before and after, and they turn the stderr echo off while writing and on again at the end.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, KeepsFormattedLinesInOrderWithoutTheirNewline) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    engine::log("AdsManager: setDialogAds %s, %s, %d", "text", "link", 3);
    engine::log("second\n");
    engine::log("%s", std::string(2000, 'x').c_str());
    ASSERT_EQ(engine::logLines().size(), 3u);
    EXPECT_EQ(engine::logLines()[0], "AdsManager: setDialogAds text, link, 3");
    EXPECT_EQ(engine::logLines()[1], "second");
    EXPECT_EQ(engine::logLines()[2].size(), 2000u);
    engine::clearLogLines();
    EXPECT_TRUE(engine::logLines().empty());
    engine::setLogToStderr(true);
}

TEST(Log, KeepsOnlyTheLatestLinesOfALongRun) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    constexpr int WRITTEN = 100000;
    for (int i = 1; i <= WRITTEN; ++i) engine::log("line %d", i);
    const auto& lines = engine::logLines();
    // Bounds rather than an exact count: with 15000 lines kept, first would be 85001.
    ASSERT_LE(lines.size(), 20000u);
    ASSERT_GE(lines.size(), 10000u);
    // The kept lines are the last ones written, in order.
    const int first = WRITTEN - static_cast<int>(lines.size()) + 1;
    EXPECT_EQ(lines.front(), "line " + std::to_string(first));
    EXPECT_EQ(lines.back(), "line " + std::to_string(WRITTEN));
    engine::clearLogLines();
    engine::setLogToStderr(true);
}
