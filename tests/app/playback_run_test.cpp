// The built game playing a stage from a committed replay and by the autoplay, headless, as a
// player's machine runs it: the journal shows the play won. Stage 5 is not won by standing
// still, so a win means the touches arrived. The stage comes after the loading scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/temp_directory.h"

namespace {

const std::string GAME = std::string(WIG_BINARY_DIR) + "/catch_the_wig";

int run(const std::string& arguments, const std::string& errors = "/dev/null") {
    const int raw = std::system((GAME + " --headless " + arguments + " >/dev/null 2>" + errors).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string contents(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PlaybackRun, StageIsWonByItsReplayAndByTheAutoplayButNotByStandingStill) {
    TempDirectory dir;
    const std::string replay = WIG_SOURCE_DIR "/tests/replays/stage05_1080x1920.jsonl";
    const struct {
        const char* name;
        std::string options;
        bool won;
    } plays[] = {
        {"idle", "--stage 5", false},
        // The replay names its stage: no --stage needed.
        {"replay", "--replay " + replay, true},
        {"autoplay", "--autoplay --stage 5", true},
    };
    for (const auto& play : plays) {
        SCOPED_TRACE(play.name);
        const std::string journal = dir.path() + play.name + ".txt";
        ASSERT_EQ(run(play.options + " --seconds 14 --journal " + journal + " --data-dir " + dir.path() +
                      play.name),
                  0);
        const std::string lines = contents(journal);
        EXPECT_NE(lines.find("\"name\":\"Stage005\""), std::string::npos) << lines;
        EXPECT_EQ(lines.find("\"won\":true") != std::string::npos, play.won) << lines;
    }
}

TEST(PlaybackRun, UnreadableReplayIsRefusedWithOneLine) {
    TempDirectory dir;
    const std::string errors = dir.path() + "stderr.txt";
    EXPECT_EQ(run("--replay " + dir.path() + "missing.jsonl --seconds 1", errors), 2);
    const std::string text = contents(errors);
    EXPECT_NE(text.find("replay: cannot read"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}
