/*
 * Presses F12 over a rendered title scene and checks the picture files and the notice that follow.
 * A press is queued, handled in one frame and its capture finished before the helper returns, so
 * the files can be examined at once. The naming rule is also tested alone with a fixed time, and
 * the failure by blocking the folder's path.
 */
#include "app/ScreenshotKey.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "GameEngine/PlayerNotice.h"
#include "engine/input/event_dispatcher.h"
#include "scenes/TitleScene.h"
#include "tests/support/menu_fixture.h"

namespace {

class ScreenshotKeyTest : public MenuFixture {
protected:
    // Drawing is switched on because a capture needs a real frame to read.
    ScreenshotKeyTest() : MenuFixture({.render = true}) {}
    void SetUp() override {
        MenuFixture::SetUp();
        ScreenshotKey::install();
        run<TitleScene>(TitleScene::scene());
        seconds(1);
    }
    void pressF12(bool repeat = false) {
        engine::Director::getInstance()->getEventDispatcher()->queueKey(engine::KeyCode::F12, true, repeat);
        harness.step();
        // Waits for the picture to be written, so that a test never looks at the folder too early.
        engine::Director::getInstance()->finishCaptures();
    }
    std::set<std::string> screenshots() const {
        std::set<std::string> names;
        // The folder must exist by now, as the iterator throws on a missing one.
        for (const auto& entry : std::filesystem::directory_iterator(data.path() + SCREENSHOT_FOLDER))
            names.insert(entry.path().filename().string());
        return names;
    }
};

}  // namespace

TEST_F(ScreenshotKeyTest, F12WritesTheFrameIntoScreenshotsAndSaysSo) {
    pressF12();
    pressF12(true);  // held down: the platform's repeat takes no second picture
    pressF12();
    const std::set<std::string> names = screenshots();
    ASSERT_EQ(names.size(), 2u);
    // The number at the end is optional: presses this close together usually fall in the same
    // second, and the later one then gets a suffix.
    const std::regex stamped(R"(catch-the-wig-\d{8}-\d{6}(-\d+)?\.png)");
    for (const std::string& name : names) {
        EXPECT_TRUE(std::regex_match(name, stamped)) << name;
        SDL_Surface* picture = IMG_Load((data.path() + SCREENSHOT_FOLDER + "/" + name).c_str());
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_GT(picture->w, 0);
        EXPECT_GT(picture->h, picture->w);  // the portrait frame
        SDL_FreeSurface(picture);
    }
    ASSERT_NE(PlayerNotice::current(), nullptr);
    EXPECT_EQ(PlayerNotice::current()->getText(), SCREENSHOT_SAVED_TEXT);
}

TEST_F(ScreenshotKeyTest, TwoInOneSecondGetTheirOwnNames) {
    const std::time_t when = 1'700'000'000;
    const std::string first = ScreenshotKey::fileNameFor(when);
    std::filesystem::create_directories(data.path() + SCREENSHOT_FOLDER);
    // The name depends on what is already on disk. Without this file the same time would give the
    // same name again.
    std::ofstream(data.path() + first) << "taken";
    const std::string second = ScreenshotKey::fileNameFor(when);
    EXPECT_NE(first, second);
    // Drops the four characters of ".png" and puts the number before the extension, so "a.png" is
    // followed by "a-2.png".
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
}

TEST_F(ScreenshotKeyTest, AFolderThatCannotBeMadeIsToldNotHidden) {
    // A plain file already holds the folder's name, so the folder cannot be created and the
    // capture has nowhere to go.
    std::ofstream(data.path() + SCREENSHOT_FOLDER) << "a file where the folder would go";
    pressF12();
    ASSERT_NE(PlayerNotice::current(), nullptr);
    EXPECT_EQ(PlayerNotice::current()->getText(), SCREENSHOT_FAILED_TEXT);
}
