// The built game from launch, headless, with nobody at the screen but the autoplay: the splash,
// the title's start button, the loading scene and the first stage, in that order and at the
// times the screens keep.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_directory.h"

TEST(MenuFlow, AutoplayGoesFromTheSplashThroughTheTitleIntoTheFirstStage) {
    TempDirectory dir;
    const std::string journal = dir.path() + "journal.jsonl";
    const std::string command = std::string(WIG_BINARY_DIR) + "/catch_the_wig --headless --autoplay " +
                                "--seconds 10 --data-dir " + dir.path() + "data --journal " + journal +
                                " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);

    std::vector<std::string> scenes;
    std::vector<double> times;
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["event"] != "scene") continue;
        scenes.push_back(entry["name"]);
        times.push_back(entry["t"]);
    }
    ASSERT_EQ(scenes, (std::vector<std::string>{"SplashScene", "TitleScene", "LoadingScene", "Stage001"}));
    // The splash's 3 s and half of its fade; the loading scene's 5 s and half of its fade.
    EXPECT_NEAR(times[1], 3.0 + 0.15, 0.05);
    EXPECT_NEAR(times[3] - times[2], 5.0 + 0.15, 0.05);
}
