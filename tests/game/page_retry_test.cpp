#include <gtest/gtest.h>

#include "GameEngine/PageRetry.h"

namespace {

// Game time stepped in frames until the page is due again; -1 when it is not due within a
// quarter of an hour.
int framesUntilDue(PageRetry& retry) {
    for (int frame = 1; frame <= 60 * 900; ++frame)
        if (retry.due(1.0f / 60)) return frame;
    return -1;
}

TEST(PageRetry, EachFailureWaitsTwiceAsLongUpToFiveMinutesAndOnlyTheLongestTriesAreLogged) {
    PageRetry retry;
    EXPECT_TRUE(retry.isLogged()) << "a first failure is told";
    const struct {
        int waitSeconds;
        bool logged;  // what the try after the wait reports
    } tries[] = {{1, false}, {2, false}, {4, false}, {8, false}, {16, false}, {32, false}, {64, false},
                 {128, false}, {256, false}, {300, true}, {300, true}, {300, true}};
    for (const auto& expected : tries) {
        SCOPED_TRACE(expected.waitSeconds);
        retry.failed();
        EXPECT_EQ(retry.isLogged(), expected.logged);
        EXPECT_NEAR(framesUntilDue(retry), expected.waitSeconds * 60, 1);
        EXPECT_FALSE(retry.due(3600)) << "due once per failure";
    }

    retry.loaded();
    EXPECT_TRUE(retry.isLogged());
    retry.failed();
    EXPECT_NEAR(framesUntilDue(retry), 60, 1) << "a page that loaded starts over";
}

}  // namespace
