// The built game from launch, headless, with nobody at the screen but the autoplay: the splash,
// the title's start button, the loading scene, the first stage won, its success panel (and the
// result tutorial over it) left by the next button, and the second stage, in that order and at
// the times the screens keep.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_directory.h"

TEST(MenuFlow, AutoplayGoesFromTheSplashThroughTheFirstStageIntoTheSecond) {
    TempDirectory dir;
    const std::string journal = dir.path() + "journal.jsonl";
    const std::string command = std::string(WIG_BINARY_DIR) + "/catch_the_wig --headless --autoplay " +
                                "--seconds 30 --data-dir " + dir.path() + "data --journal " + journal +
                                " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);

    std::vector<std::string> scenes;
    std::vector<double> times;
    std::vector<nlohmann::json> results;
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["event"] == "result") results.push_back(entry);
        if (entry["event"] != "scene") continue;
        scenes.push_back(entry["name"]);
        times.push_back(entry["t"]);
    }
    ASSERT_EQ(scenes, (std::vector<std::string>{"SplashScene", "TitleScene", "LoadingScene", "Stage001",
                                                "LoadingScene", "Stage002"}));
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0]["stage"], 1);
    EXPECT_EQ(results[0]["won"], true);
    // The splash's 3 s and half of its fade; the loading scene's 5 s and half of its fade.
    EXPECT_NEAR(times[1], 3.0 + 0.15, 0.05);
    EXPECT_NEAR(times[3] - times[2], 5.0 + 0.15, 0.05);
}
