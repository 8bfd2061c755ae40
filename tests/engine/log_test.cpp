#include "engine/base/log.h"

#include <gtest/gtest.h>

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
