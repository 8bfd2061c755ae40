// Runs the built game as a user would, headless, and checks exit codes, errors and outputs.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/resource_mirror.h"
#include "tests/support/temp_directory.h"

TEST(HeadlessRun, BadOptionsExitWithCodeTwoAndOneLine) {
    TempDirectory dir;
    // The stage in a replayed journal is held to the same range as --stage, so this file has to
    // end in the same exit code as --stage 31.
    std::ofstream(dir.path() + "stage31.jsonl") << "{\"stage\":31}\n";
    const std::string replay31 = "--headless --replay " + dir.path() + "stage31.jsonl";
    for (const std::string& arguments : {std::string("--bogus"), std::string("--screen 12"),
                                         std::string("--device watch --headless"), std::string("--stage 0"),
                                         std::string("--headless --stage 31"), replay31}) {
        const GameRun run = runGame(dir, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(run.stderrText.rfind("catch_the_wig: ", 0), 0u) << run.stderrText;
        // The first newline must be the last character, which means exactly one finished line. An
        // empty text would satisfy this too, since size() - 1 then wraps to npos; the prefix check
        // above rules it out.
        EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << run.stderrText;
    }
}

TEST(HeadlessRun, ResourcesWithoutTheGamesAssetsAreABrokenInstall) {
    TempDirectory dir;
    const GameRun run = runGame(dir, "--headless --seconds 1", "WIG_RESOURCES=" + dir.path());
    // A broken install exits with 1, which keeps it apart from the 2 of bad options.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderrText.rfind("catch_the_wig: broken install: ", 0), 0u) << run.stderrText;
    EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << run.stderrText;
}

TEST(HeadlessRun, AnAssetMissingFromTheInstallIsNamedBeforeAnythingStarts) {
    TempDirectory dir;
    const ResourceMirror resources;
    const std::string missing = "Game/katsura.png";
    // The name is appended to root() without a separator, so root() has to end in a slash.
    std::filesystem::remove(resources.root() + missing);
    const GameRun run = runGame(dir, "--headless --stage 1 --seconds 5", "WIG_RESOURCES=" + resources.root());
    EXPECT_EQ(run.status, 1);
    // The whole text is compared, so any further output on stderr, before or after this line,
    // fails the test.
    EXPECT_EQ(run.stderrText, "catch_the_wig: broken install: " + missing + " is missing from " + resources.root() + "\n");
}

TEST(HeadlessRun, WritesScreenshotOfThePortraitFrameAndJournal) {
    TempDirectory dir;
    const std::string shot = dir.path() + "shot.png";
    const std::string journal = dir.path() + "journal.jsonl";
    const GameRun run = runGame(dir, "--headless --seconds 0.5 --screen 540x960 --screenshot " + shot +
                                     " --journal " + journal);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    SDL_Surface* picture = IMG_Load(shot.c_str());
    // Asserted rather than expected because the lines below dereference the picture. Loading it
    // also shows that the file is a decodable image.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
    std::ifstream lines(journal);
    std::string first;
    std::getline(lines, first);
    // The first scene is entered before any frame, named after its layer's class.
    EXPECT_EQ(first.rfind(R"({"t":0.0,"event":"scene","name":")", 0), 0u) << first;
    EXPECT_EQ(first.find("engine::"), std::string::npos) << first;
}

// Standard output is for --help and --version: a play writes nothing there, not even what a
// library has to say about how it was built.
TEST(HeadlessRun, APlayWritesNothingOnStandardOutput) {
    TempDirectory dir;
    const std::string output = dir.path() + "stdout.txt";
    // Started directly rather than through runGame, to send standard output to a file of its own.
    const std::string command = std::string(WIG_BINARY_DIR) + "/catch_the_wig --headless --stage 1 --seconds 7" +
                                " --data-dir " + dir.path() + "data >" + output + " 2>/dev/null";
    const int raw = std::system(command.c_str());
    // A game that failed to start could also leave the file empty, so a normal exit with code 0 is
    // required first. WEXITSTATUS has a meaning only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(output);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, "");
}
