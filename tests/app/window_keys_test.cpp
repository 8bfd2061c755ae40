// The desktop window's own keys and memory, in a real window on a private X server.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/SavedWindow.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/window_run.h"

namespace {

constexpr const char* QUIET = "SDL_AUDIODRIVER=dummy";

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(display.name().empty()) << "Xvfb did not start"; }

    // The window keys the last run left in the data directory.
    struct Kept {
        int width, height;
        bool fullscreen;
    };
    Kept kept() {
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "data");
        engine::SettingsStore::reset();
        engine::SettingsStore& store = *engine::SettingsStore::getInstance();
        const Kept result{store.getInt(WINDOW_WIDTH_KEY), store.getInt(WINDOW_HEIGHT_KEY),
                          store.getBool(WINDOW_FULLSCREEN_KEY, true)};
        engine::SettingsStore::reset();
        return result;
    }

    VirtualDisplay display;  // 1280x1024
    TempDirectory dir;
};

}  // namespace

TEST_F(WindowKeys, F11AndAltEnterSwitchToFullscreenAndBack) {
    for (const char* keys : {"F11 F11", "alt+Return alt+Return"}) {
        const WindowRun run = runInWindow(display, dir, QUIET, "--seconds 3", std::string("windowfocus --sync key ") + keys);
        ASSERT_EQ(run.status, 0) << keys << "\n" << run.stderrText;
        // Searched for in turn: a pattern spanning the lines between them recurses per
        // character in the library's matcher, and on a log of 2.5 KB it overflowed the stack
        // when the whole test program ran in one process.
        const size_t fullscreen = run.stderrText.find("RenderView: fullscreen, 1280x1024\n");
        EXPECT_NE(fullscreen, std::string::npos) << keys << "\n" << run.stderrText;
        EXPECT_NE(run.stderrText.find("RenderView: windowed, ", fullscreen), std::string::npos)
            << keys << "\n" << run.stderrText;
        // Back in the window, what is kept is the window, not the screen.
        const Kept window = kept();
        EXPECT_FALSE(window.fullscreen) << keys;
        EXPECT_LT(window.height, 1024) << keys;
    }
}

TEST_F(WindowKeys, TheWindowSizeIsKeptAcrossRuns) {
    const WindowRun first = runInWindow(display, dir, QUIET, "--seconds 3", "windowsize --sync 450 800");
    ASSERT_EQ(first.status, 0) << first.stderrText;
    const Kept afterFirst = kept();
    EXPECT_EQ(afterFirst.width, 450);
    EXPECT_EQ(afterFirst.height, 800);

    const WindowRun second = runInWindow(display, dir, QUIET, "--seconds 3");
    ASSERT_EQ(second.status, 0) << second.stderrText;
    EXPECT_NE(second.stderrText.find("SavedWindow: 450x800"), std::string::npos) << second.stderrText;
    const Kept afterSecond = kept();
    EXPECT_EQ(afterSecond.width, 450);
    EXPECT_EQ(afterSecond.height, 800);
}

TEST_F(WindowKeys, FullscreenIsKeptAcrossRuns) {
    ASSERT_EQ(runInWindow(display, dir, QUIET, "--seconds 3", "windowfocus --sync key F11").status, 0);
    EXPECT_TRUE(kept().fullscreen);
    const WindowRun second = runInWindow(display, dir, QUIET, "--seconds 3");
    ASSERT_EQ(second.status, 0) << second.stderrText;
    EXPECT_NE(second.stderrText.find("RenderView: fullscreen, 1280x1024"), std::string::npos) << second.stderrText;
}

TEST_F(WindowKeys, F12InTheWindowWritesAPictureIntoScreenshots) {
    const WindowRun run = runInWindow(display, dir, QUIET, "--seconds 3", "windowfocus --sync key F12");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(run.stderrText, saved, std::regex("ScreenshotKey: saved (\\S+)"))) << run.stderrText;
    EXPECT_EQ(saved[1].str().rfind(dir.path() + "data/Screenshots/catch-the-wig-", 0), 0u) << saved[1];
    SDL_Surface* picture = IMG_Load(saved[1].str().c_str());
    ASSERT_NE(picture, nullptr) << saved[1];
    EXPECT_GT(picture->h, picture->w);
    SDL_FreeSurface(picture);
}
