// The player is told on screen when progress is not kept, and the journal marks what was not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameEngine/DataManager.h"
#include "GameEngine/PlayerNotice.h"
#include "app/SaveWatch.h"
#include "app/StoredKeys.h"
#include "engine/base/journal.h"
#include "engine/scene/director.h"
#include "tests/support/damaged_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/without_permission_override.h"

namespace {

// Each test makes saving fail in its own way and compares three things: the notice on screen, the
// lines in the journal and what the store holds when it is opened again.
class SaveWatchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(engine::Journal::open(elsewhere.path() + "journal.jsonl"));
    }
    void TearDown() override {
        engine::Journal::close();
        GameFixture::TearDown();
    }

    void saveSomeProgress() {
        DataManager::getInstance()->saveData(OJISAN_POINT_KEY, 7, true);
        DataManager::getInstance()->saveData(indexedKey(OUTFIT_UNLOCKED_KEY, 1).c_str(), true, true);
        DataManager::getInstance()->saveData(indexedKey(CHAR_UNLOCKED_KEY, 1).c_str(), true, true);
        // Closes the store, so that the next access reads the file again and not an open
        // connection.
        engine::SettingsStore::reset();
    }

    // The text of the notice on screen, or "" when none shows.
    std::string shownNotice() const {
        // A notice that has faded out may still exist, so its visibility is checked as well as its
        // presence.
        const PlayerNotice* notice = PlayerNotice::current();
        return notice && notice->isVisible() ? notice->getText() : "";
    }

    void waitOutTheNotice() {
        const float shown = PlayerNotice::FADE_IN_SECONDS + PlayerNotice::SHOWN_SECONDS + PlayerNotice::FADE_OUT_SECONDS;
        // The cast drops a part of a frame, and the two extra frames make sure that the fade has
        // ended.
        harness.step(static_cast<int>(shown * 60) + 2);
    }

    // The journal's point and unlock lines without their time.
    std::vector<nlohmann::json> progressLines() {
        // Returns every line of the journal, so an exact comparison also fails on an event that
        // was not expected. The time is removed because it differs from run to run.
        std::ifstream in(elsewhere.path() + "journal.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string text; std::getline(in, text);) {
            nlohmann::json line = nlohmann::json::parse(text);
            line.erase("t");
            lines.push_back(line);
        }
        return lines;
    }

    std::string storeFile() const { return data.path() + "settings.sqlite"; }

    TempDirectory elsewhere;  // the journal, which must not go where saving fails
};

// The "unsaved" mark is present only on a failed save. A saved point has no such field at all, not
// one set to false.
nlohmann::json point(int total, bool saved = true) {
    nlohmann::json line = {{"event", "point"}, {"total", total}};
    if (!saved) line["unsaved"] = true;
    return line;
}

}  // namespace

TEST_F(SaveWatchTest, AReadOnlyFolderLoadsTheProgressAndSaysOnceThatNothingIsSaved) {
    saveSomeProgress();
    namespace fs = std::filesystem;
    // Kept to be put back at the end, since without write permission the folder could not be
    // emptied and removed.
    const fs::perms before = fs::status(data.path()).permissions();
    // Reading and entering stay allowed, so the progress can be loaded, but nothing can be created
    // in the folder.
    fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        // Permission bits do not hold back a privileged user, so the failing saves have to run
        // inside this scope.
        const WithoutPermissionOverride unprivileged;
        Game& game = *Game::getInstance();
        game.init();
        EXPECT_EQ(game.ojisanPoint, 7);
        EXPECT_TRUE(game.outfitUnlocked[1]);
        EXPECT_TRUE(game.charUnlocked[1]);
        EXPECT_EQ(shownNotice(), SaveWatch::CANNOT_SAVE_TEXT);
        game.earnPoint(1);
        waitOutTheNotice();
        EXPECT_EQ(shownNotice(), "");
        game.earnPoint(1);
        EXPECT_EQ(shownNotice(), "");  // told once, not at every failed save
        // Closed while the restriction still holds, so the final check opens the store afresh in a
        // writable folder.
        engine::SettingsStore::reset();
    }
    fs::permissions(data.path(), before);
    // The points still count in memory, 7 to 8 to 9, and both lines are marked; the store keeps
    // the 7 it had.
    EXPECT_EQ(progressLines(), (std::vector<nlohmann::json>{point(8, false), point(9, false)}));
    EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), 7);
}

TEST_F(SaveWatchTest, SavesThatStartFailingMidRunAreToldEachTimeAndMarkedInTheJournal) {
    Game& game = *Game::getInstance();
    game.init();
    EXPECT_EQ(PlayerNotice::current(), nullptr);
    game.earnPoint(1);
    // Caps files at the present size of the store's write-ahead log. The next save has to append
    // to that log and fails, as on a full disk. The limit is measured anew at each call because
    // the log grows with every successful save.
    const auto diskFull = [this] { return FileSizeLimit(std::filesystem::file_size(storeFile() + "-wal")); };
    {
        const FileSizeLimit full = diskFull();
        game.earnPoint(1);
        EXPECT_EQ(shownNotice(), SaveWatch::CANNOT_SAVE_TEXT);
        // Two points are enough for outfit 1. The unlock takes effect in the running game although
        // its save fails too.
        EXPECT_TRUE(game.checkUnlockOutfit());
    }
    waitOutTheNotice();
    // With the limit lifted this save succeeds and raises no notice. The next failure is therefore
    // a new one and is told again, unlike in the read-only folder.
    game.earnPoint(1);
    EXPECT_EQ(shownNotice(), "");
    {
        const FileSizeLimit full = diskFull();
        game.earnPoint(1);
        EXPECT_EQ(shownNotice(), SaveWatch::CANNOT_SAVE_TEXT);
    }
    EXPECT_EQ(progressLines(), (std::vector<nlohmann::json>{
                                   point(1), point(2, false),
                                   {{"event", "unlock"}, {"outfit", 1}, {"unsaved", true}}, point(3),
                                   point(4, false)}));
    // Reopening shows what reached the disk: the 3 saved between the two failures. The later 4 and
    // the outfit are lost.
    engine::SettingsStore::reset();
    EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), 3);
    EXPECT_FALSE(DataManager::getInstance()->loadData(indexedKey(OUTFIT_UNLOCKED_KEY, 1).c_str(), false, true));
}

TEST_F(SaveWatchTest, ADamagedSaveIsToldRepairedOrNot) {
    struct Case {
        const char* name;
        bool damageOnePage;
        const char* notice;
        int points;
    };
    const Case cases[] = {
        {"a damaged index page", true, SaveWatch::REPAIRED_TEXT, 7},
        {"no database at all", false, SaveWatch::UNREPAIRABLE_TEXT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed before its files are removed. The side files go with the main one,
        // as a log left from the previous case would belong to another database.
        engine::SettingsStore::reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(storeFile() + suffix);
        saveSomeProgress();
        if (c.damageOnePage) {
            // Only a page of the key index is overwritten. The rows themselves are untouched, so a
            // repair can rebuild the index and still find the 7 points.
            overwritePage(storeFile(), leafPages(storeFile(), SETTINGS_KEY_INDEX).front().first);
        } else {
            // Nothing of the database is left here, so the game starts from 0 points.
            std::ofstream(storeFile(), std::ios::binary) << "not a store";
        }
        // Removes the notice of the previous case, which could otherwise be mistaken for this
        // one's.
        engine::Director::getInstance()->setNotificationNode(nullptr);
        Game& game = *Game::getInstance();
        // The game is one object for the whole run, and clearing the flag lets init() load again.
        game.isInitialized = false;
        game.init();
        EXPECT_EQ(game.ojisanPoint, c.points);
        EXPECT_EQ(shownNotice(), c.notice);
        waitOutTheNotice();
    }
}
