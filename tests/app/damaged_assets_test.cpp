// The built game on damaged assets, as a broken install or a damaged download leaves them: a
// body file that lacks what every stage needs stops the game at start-up with one line; a
// missing bar body costs that bar; pictures that cannot be loaded are gaps, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/resource_mirror.h"
#include "tests/support/temp_directory.h"

namespace {

const std::string GAME = std::string(WIG_BINARY_DIR) + "/catch_the_wig";
const std::string GALLERY = std::string(WIG_BINARY_DIR) + "/tools/gallery";
const std::string BODY_FILE = "physics/physics.plist";

// Runs a program of the build on the mirror's assets; its exit status, or -1 when it did not exit.
int run(const ResourceMirror& assets, const std::string& command, const std::string& errors) {
    const int raw = std::system(("WIG_RESOURCES=" + assets.root() + " " + command + " >/dev/null 2>" + errors).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string contents(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string randomBytes(size_t count) {
    std::mt19937 generator(1);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

}  // namespace

TEST(DamagedAssets, BodyFileWithoutTheWigOrAnOjisanStopsTheStartWithOneLine) {
    ResourceMirror assets;
    const std::string shipped = assets.shipped(BODY_FILE);
    // The wig's body comes first in the file, so the damage below lands in it.
    const struct {
        const char* name;
        std::string file;
        const char* missing;
    } cases[] = {
        {"empty", "", "hair"},
        {"truncated", shipped.substr(0, shipped.size() / 2), "hair"},
        {"random bytes", randomBytes(4096), "hair"},
        {"no bodies", replaced(shipped, "<key>bodies</key>", "<key>nobody</key>"), "hair"},
        {"no wig", replaced(shipped, "<key>hair</key>", "<key>wig</key>"), "hair"},
        {"vertex nan", replaced(shipped, "{-60,-15}", "{nan,-15}"), "hair"},
        {"vertex inf", replaced(shipped, "{60,-15}", "{inf,-15}"), "hair"},
        {"mass nan", replaced(shipped, "<key>mass</key><real>1</real>", "<key>mass</key><real>nan</real>"), "hair"},
        {"mass a text", replaced(shipped, "<key>mass</key><real>1</real>", "<key>mass</key><string>one</string>"),
         "hair"},
        {"no first ojisan", replaced(shipped, "<key>ojisan_00</key>", "<key>ojisan_99</key>"), "ojisan_00"},
        {"no last ojisan", replaced(shipped, "<key>ojisan_02</key>", "<key>ojisan_99</key>"), "ojisan_02"},
    };
    TempDirectory dir;
    const std::string errors = dir.path() + "stderr.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write(BODY_FILE, c.file);
        EXPECT_EQ(run(assets, GAME + " --headless --stage 1 --seconds 3 --data-dir " + dir.path() + "data", errors), 1);
        const std::string text = contents(errors);
        EXPECT_NE(text.find("broken install: " + BODY_FILE + " has no usable body \"" + c.missing + "\""),
                  std::string::npos)
            << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

// Stage 13 has one pinned bar of the longest picture.
TEST(DamagedAssets, StageWhoseBarBodyIsMissingPlaysWithoutThatBar) {
    ResourceMirror assets;
    assets.write(BODY_FILE, replaced(assets.shipped(BODY_FILE), "<key>game_gimmick_300</key>",
                                     "<key>game_gimmick_999</key>"));
    TempDirectory dir;
    const std::string errors = dir.path() + "stderr.txt";
    const std::string journal = dir.path() + "journal.txt";
    ASSERT_EQ(run(assets, GAME + " --headless --stage 13 --seconds 14 --journal " + journal + " --data-dir " +
                              dir.path() + "data",
                  errors),
              0);
    const std::string text = contents(errors);
    const std::string line = "RotateBlock: no body for Game/game_gimmick_300.png; the stage plays without this bar\n";
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "one line for the one bar";
    // The play goes on to its end: the wig falls past the ojisan, who stands still.
    EXPECT_NE(contents(journal).find(R"("event":"result","stage":13,"won":false)"), std::string::npos)
        << contents(journal);
}

TEST(DamagedAssets, PicturesThatCannotBeLoadedAreGapsOnEveryScreen) {
    ResourceMirror assets;
    assets.writeEvery(".png", "not a picture");
    TempDirectory dir;
    const std::string errors = dir.path() + "stderr.txt";
    // Every screen, stage and panel, drawn.
    ASSERT_EQ(run(assets, GALLERY + " " + dir.path() + "gallery", errors), 0) << contents(errors);
    EXPECT_FALSE(std::filesystem::is_empty(dir.path() + "gallery"));
    // And played: the autoplay gets through the menus and wins the first stage unseen.
    const std::string journal = dir.path() + "journal.txt";
    ASSERT_EQ(run(assets, GAME + " --headless --autoplay --seconds 20 --journal " + journal + " --data-dir " +
                              dir.path() + "data",
                  errors),
              0);
    EXPECT_NE(contents(journal).find(R"("event":"result","stage":1,"won":true)"), std::string::npos)
        << contents(journal);
}
