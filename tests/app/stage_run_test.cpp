// The built game started into a stage (through the loading scene), headless, as the tools and
// a player's machine run it: one decided play in the journal, and the progress it earned on disk even
// when the process is killed right after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"

namespace {

const std::string GAME = std::string(WIG_BINARY_DIR) + "/catch_the_wig";

std::vector<std::string> journalLines(const std::string& path, const std::string& event) {
    std::vector<std::string> found;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
    }
    return found;
}

int runToEnd(const std::string& arguments) {
    const int raw = std::system((GAME + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Saves of a player who has been through the stage-1 tutorial, which waits for taps.
void saveTutorialDone(const std::string& data) {
    engine::FileUtils::getInstance()->setWritablePath(data);
    engine::SettingsStore::reset();
    DataManager::getInstance()->saveData(GAME_TUTOR_KEY, true, true);
    engine::SettingsStore::reset();
}

TEST(StageRun, HeadlessStageEndsWithExactlyOneResult) {
    for (const char* stage : {"1", "8"}) {
        SCOPED_TRACE(stage);
        TempDirectory dir;
        const std::string journal = dir.path() + "j.txt";
        saveTutorialDone(dir.path() + "data");
        ASSERT_EQ(runToEnd("--headless --stage " + std::string(stage) + " --seconds 12 --journal " + journal +
                           " --data-dir " + dir.path() + "data"),
                  0);
        const std::vector<std::string> results = journalLines(journal, "result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NE(results[0].find("\"stage\":" + std::string(stage) + ","), std::string::npos) << results[0];
        const bool won = results[0].find("\"won\":true") != std::string::npos;
        EXPECT_EQ(journalLines(journal, "point").size(), won ? 1u : 0u);
    }
}

// Reads the journal through a pipe as the game writes it, and kills the game with SIGKILL at
// the moment the win is written (the last thing a decided play does).
TEST(StageRun, WinSurvivesBeingKilledRightAfterIt) {
    TempDirectory dir;
    const std::string data = dir.path() + "data";
    const std::string pipe = dir.path() + "journal.pipe";
    saveTutorialDone(data);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        std::freopen("/dev/null", "w", stderr);
        execl(GAME.c_str(), GAME.c_str(), "--headless", "--stage", "1", "--seconds", "100000", "--journal",
              pipe.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::ifstream journal(pipe);
    std::string line;
    bool won = false;
    while (!won && std::getline(journal, line)) won = line.find("\"won\":true") != std::string::npos;
    ASSERT_EQ(kill(game, SIGKILL), 0);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(won);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::FileUtils::getInstance()->setWritablePath(data);
    engine::SettingsStore::reset();
    EXPECT_EQ(DataManager::getInstance()->loadData(STAGE_CELAR_RECORD_KEY, 0, true), 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(PLAY_COUNT_KEY, 0, true), 1);
    engine::SettingsStore::reset();

    // Started again on the same saves, the game knows the stage is cleared: no second point.
    const std::string again = dir.path() + "again.txt";
    ASSERT_EQ(runToEnd("--headless --stage 1 --seconds 12 --journal " + again + " --data-dir " + data), 0);
    ASSERT_EQ(journalLines(again, "result").size(), 1u);
    EXPECT_TRUE(journalLines(again, "point").empty());
}

}  // namespace
