// The built game from launch, headless, with nobody at the screen but the autoplay: the splash,
// the title's start button, the loading scene, the first stage won, its success panel (with the
// result tutorial over it, then the run's one reward video) left by the next button, and the
// second stage, in that order and at the times the screens keep. With ads off the video dialog
// finds no video and is closed, and the run goes on the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_directory.h"

TEST(MenuFlow, AutoplayGoesFromTheSplashThroughTheFirstStageIntoTheSecond) {
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "--no-ads");
        TempDirectory dir;
        const std::string journal = dir.path() + "journal.jsonl";
        const std::string command = std::string(WIG_BINARY_DIR) + "/catch_the_wig --headless --autoplay " +
                                    (adsOn ? "" : "--no-ads ") + "--seconds 36 --data-dir " + dir.path() +
                                    "data --journal " + journal + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);

        std::vector<std::string> scenes;
        std::vector<double> times;
        std::vector<nlohmann::json> results, points, videoEvents;
        std::ifstream lines(journal);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["event"] == "result") results.push_back(entry);
            if (entry["event"] == "point") points.push_back(entry);
            if (entry["event"] == "ad" && entry["kind"] == "video" && entry["action"] != "show")
                videoEvents.push_back(entry);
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

        if (!adsOn) {
            EXPECT_TRUE(videoEvents.empty());
            continue;
        }
        // The video played to its end on the first panel credits one point a second after it
        // closes, before the way on is taken.
        ASSERT_EQ(videoEvents.size(), 3u);
        EXPECT_EQ(videoEvents[0]["action"], "started");
        EXPECT_EQ(videoEvents[1]["action"], "reward");
        EXPECT_EQ(videoEvents[2]["action"], "closed");
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points[1]["total"], 2);
        EXPECT_NEAR(double(points[1]["t"]) - double(videoEvents[2]["t"]), 1.0, 0.05);
        EXPECT_LT(double(points[1]["t"]), times[4]);
    }
}
