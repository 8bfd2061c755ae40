// The browser engine is no part of the game's program: the game links none of it, and loads
// its module, found relative to itself, when it makes its first web view. Installed, the game
// finds the installed module; without it, it says so in one line and plays on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

namespace {

int run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The installed module: the one file of the prefix by its name.
std::string installedModule(const std::string& prefix) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix))
        if (entry.path().filename() == "webkit_pages.so") return entry.path().string();
    return "";
}

}  // namespace

TEST(WebModule, TheGameLinksNoneOfTheLibrariesItLoadsWhenNeededNorAGeneralImageLoader) {
    TempDirectory dir;
    const std::string libraries = dir.path() + "libraries.txt";
    ASSERT_EQ(run("ldd " + std::string(WIG_BINARY_DIR) + "/catch_the_wig >" + libraries), 0);
    const std::string linked = fileContents(libraries);
    ASSERT_NE(linked.find("libSDL2"), std::string::npos) << linked;
    // Nor the mixer's: a window loads it for its sound, a headless run never; nor libcurl, which
    // the HTTP client loads for its first request, nor the font renderer and its libraries,
    // loaded for the first text; nor the general image loader and the decoders it brings, as
    // pictures are read with the PNG library alone.
    for (const char* part : {"libwebkit2gtk", "libjavascriptcoregtk", "libgtk-3", "libgdk-3", "libsoup", "libSDL2_mixer",
                             "libcurl", "libSDL2_ttf", "libfreetype", "libharfbuzz", "libSDL2_image", "libtiff",
                             "libjpeg", "libwebp"})
        EXPECT_EQ(linked.find(part), std::string::npos) << part;
}

TEST(WebModule, TheInstalledGameLoadsItsOwnAndPlaysOnWithout) {
    TempDirectory dir;
    const std::string prefix = dir.path() + "prefix";
    ASSERT_EQ(run(std::string(WIG_CMAKE_COMMAND) + " --install " + WIG_BINARY_DIR + " --prefix " + prefix +
                  " >/dev/null 2>&1"),
              0);
    const std::string module = installedModule(prefix);
    ASSERT_FALSE(module.empty());
    // A display is named, so the first web view loads the module; no display has this name, so
    // the module's toolkit cannot start and says so. X alone is asked.
    const std::string log = dir.path() + "log.txt";
    const std::string game = "env -u WIG_RESOURCES -u WAYLAND_DISPLAY DISPLAY=:no-such-display GDK_BACKEND=x11 " +
                             prefix + "/bin/catch_the_wig --headless --seconds 2 --data-dir " + dir.path() +
                             "data 2>" + log + " >/dev/null";
    ASSERT_EQ(run(game), 0);
    EXPECT_NE(fileContents(log).find("WebView: no display for web pages; web views stay empty\n"), std::string::npos);
    EXPECT_EQ(fileContents(log).find("cannot load the browser engine"), std::string::npos) << fileContents(log);

    std::filesystem::remove(module);
    ASSERT_EQ(run(game), 0);
    EXPECT_NE(fileContents(log).find("WebView: cannot load the browser engine: " + module + ": "), std::string::npos)
        << fileContents(log);
}
