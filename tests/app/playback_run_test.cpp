// The built game playing a stage from a committed replay and by the autoplay, headless, as a
// player's machine runs it: the journal shows the play won. Stage 5 is not won by standing
// still, so a win means the touches arrived. The stage comes after the loading scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_directory.h"

namespace {

const std::string GAME = std::string(WIG_BINARY_DIR) + "/catch_the_wig";

// The arguments pass through a shell, so a path with spaces needs quotes from the caller. A crash
// comes back as -1, or as the shell's 128 plus the signal number, and so is not mistaken for the 0
// or 2 the tests expect.
int run(const std::string& arguments, const std::string& errors = "/dev/null") {
    const int raw = std::system((GAME + " --headless " + arguments + " >/dev/null 2>" + errors).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A file that cannot be opened reads as empty text.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PlaybackRun, StageIsWonByItsReplayAndByTheAutoplayButNotByStandingStill) {
    TempDirectory dir;
    const std::string replay = WIG_SOURCE_DIR "/tests/replays/stage05_1080x1920.jsonl";
    // The name also labels the journal and the data directory, so no play starts from the saves of
    // another.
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
        // The journal is searched as plain text, so these patterns rely on it being written
        // without spaces after the colons.
        const std::string lines = contents(journal);
        EXPECT_NE(lines.find("\"name\":\"Stage005\""), std::string::npos) << lines;
        // Checked both ways: the idle play fails the test if it wins, the other two if they do
        // not. A lost play and one still undecided after 14 seconds both count as not won.
        EXPECT_EQ(lines.find("\"won\":true") != std::string::npos, play.won) << lines;
    }
}

// Each of these once played on silently, played the wrong stage or crashed the game.
TEST(PlaybackRun, UnusableReplayIsRefusedWithOneLine) {
    TempDirectory dir;
    // The newline is a separate ordinary literal joined to the raw one, since inside a raw string
    // it would stay a backslash and an n.
    const std::string note = R"({"stage":5})" "\n";
    const std::string touch = R"({"frame":30,"id":0,"phase":"began","x":320,"y":258})" "\n";
    // Valid JSON, only nested very deep: 70000 objects inside the outer one, closed by 70000
    // braces and one more. With two levels it would read {"stage":5,"deep":{"a":{"a":1}}}. The
    // refusal therefore comes from the depth, not from broken syntax.
    std::string deepNote = R"({"stage":5,"deep":)";
    for (int level = 0; level < 70000; ++level) deepNote += R"({"a":)";
    deepNote += "1" + std::string(70000, '}') + "}\n";
    enum class Kind { MISSING, FOLDER, FILE };
    const struct {
        const char* name;
        Kind kind;
        std::string contents;
        const char* reason;
    } replays[] = {
        {"missing", Kind::MISSING, "", "cannot read"},
        {"folder", Kind::FOLDER, "", "cannot read"},
        {"empty", Kind::FILE, "", "names no stage"},
        {"no stage note", Kind::FILE, touch, "names no stage"},
        {"stage abc", Kind::FILE, R"({"stage":"abc"})" "\n" + touch, "\"abc\" is not a stage"},
        {"stage 2^32 + 1", Kind::FILE, R"({"stage":4294967297})" "\n", "4294967297 is not a stage"},
        {"stage 31", Kind::FILE, R"({"stage":31})" "\n", "31 is not a stage"},
        {"touch without phase", Kind::FILE, note + R"({"frame":30,"x":320,"y":258})", "line 2 is not a touch"},
        {"far touch", Kind::FILE, note + touch + R"({"frame":31,"phase":"moved","x":1e39,"y":258})",
         "line 3 is not a touch"},
        {"deep note", Kind::FILE, deepNote, "line 1 is not a touch"},
    };
    for (const auto& replay : replays) {
        SCOPED_TRACE(replay.name);
        const std::string path = dir.path() + replay.name;
        // A missing replay gets neither branch, so its path stays absent.
        if (replay.kind == Kind::FOLDER) std::filesystem::create_directory(path);
        if (replay.kind == Kind::FILE) std::ofstream(path) << replay.contents;
        const std::string errors = dir.path() + "stderr.txt";
        // The quotes keep names such as "no stage note" one argument. The shell empties the error
        // file at each start, so the line count below covers this run alone.
        EXPECT_EQ(run("--replay '" + path + "' --seconds 1 --data-dir " + dir.path() + "data", errors), 2);
        const std::string text = contents(errors);
        EXPECT_NE(text.find("replay: "), std::string::npos) << text;
        EXPECT_NE(text.find(replay.reason), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}
