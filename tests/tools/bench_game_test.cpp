// The benches play one game after another in one process: each game's end leaves nothing of it
// for the next, which starts as the first did.
#include <gtest/gtest.h>

#include "scenes/TitleScene.h"
#include "tests/support/game_fixture.h"
#include "tools/bench/game_setup.h"

namespace {

using BenchGameTest = GameFixture;

TEST_F(BenchGameTest, EachGameStartsWithOnlyItsOwnTwoBanners) {
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        Game::getInstance()->init();
        EXPECT_EQ(AdsManager::getInstance()->banners.size(), 2u);
        harness.runScene(TitleScene::scene());
        endGame();
    }
}

}  // namespace
