// The installed game: `cmake --install` into a fresh prefix, then the launcher started from an
// unrelated folder finds the game and every asset it needs, and plays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_directory.h"

namespace {
int run(const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
}  // namespace

TEST(Install, TheLauncherRunsTheInstalledGameFromAnyFolder) {
    TempDirectory dir;
    const std::string prefix = dir.path() + "prefix";
    ASSERT_EQ(run(std::string(WIG_CMAKE_COMMAND) + " --install " + WIG_BINARY_DIR + " --prefix " + prefix), 0);
    EXPECT_TRUE(std::filesystem::exists(prefix + "/share/catch_the_wig/Resources/manifest.txt"));

    const std::string elsewhere = dir.path() + "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // WIG_RESOURCES is cleared so that nothing but the launcher can point the game at its assets.
    EXPECT_EQ(run("cd " + elsewhere + " && env -u WIG_RESOURCES " + prefix +
                  "/bin/catch_the_wig --headless --seconds 2 --screenshot s.png --data-dir " + dir.path() + "data"),
              0);
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/s.png"));
}
