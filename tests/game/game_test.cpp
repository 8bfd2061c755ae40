/*
 * Checks the Game singleton: what it loads at start-up, how points turn into outfits and
 * characters, what is stored and journalled, and the screen metrics. Most tests seed DataManager
 * under the stored keys, call init() or loadData() and compare the public fields. Seeding has to
 * come before init(), which does its work once, while loadData() reads the store again on each
 * call. Points go through earnPoint(), which saves the total, and then checkUnlockOutfit() turns
 * them into at most one outfit per call. The screen metrics are static members that getInstance()
 * sets up, so a test that overwrites them must put them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/PEShapeCache.h"
#include "app/Game.h"
#include "app/StoredKeys.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/logged.h"

namespace {

// A missing key reads as false, so this cannot tell "never saved" from "saved as false". The
// temporary key string lives until the call has returned.
bool storedTrue(const char* base, int index) {
    return DataManager::getInstance()->loadData(indexedKey(base, index).c_str(), false, true);
}

// Gives the indices in rising order, so one comparison covers every outfit and a failure names the
// ones that differ.
std::vector<int> unlockedOutfits(const Game& game) {
    std::vector<int> unlocked;
    for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) {
        if (game.outfitUnlocked[i]) unlocked.push_back(i);
    }
    return unlocked;
}

class GameTest : public GameFixture {};

}  // namespace

TEST_F(GameTest, FreshInstallStartsWithOnlyTheFirstOutfitAndCharacter) {
    Game& game = *Game::getInstance();
    game.init();
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(game.currentCharacter, 0);
    EXPECT_EQ(game.stageClearRecord, 0);
    EXPECT_EQ(game.ojisanPoint, 0);
    EXPECT_EQ(game.playCount, 0);
    EXPECT_EQ(unlockedOutfits(game), std::vector<int>{0});
    EXPECT_EQ(game.charUnlocked, (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(game.gameTutorDone || game.resultTutorDone);
    EXPECT_FALSE(game.hasShowRateDialog || game.hasClickedRate || game.hasRate || game.hasGotRateReward);
    // With nothing stored this flag starts as true, unlike the tutorial and rating flags above.
    EXPECT_TRUE(game.isResumeFromAdDash);
    EXPECT_TRUE(game.isTitleBgmPending);
    EXPECT_FALSE(game.isDebugMode());
}

TEST_F(GameTest, InitRunsOnce) {
    Game& game = *Game::getInstance();
    game.init();
    // This is a copy, so it can be compared with the request list after the second init().
    const std::vector<std::string> preloads = audio->requests();
    EXPECT_EQ(preloads, (std::vector<std::string>{
                            "preloadMusic sounds/NSR-456-22.mp3", "preloadMusic sounds/NSR-453-06.mp3",
                            "preloadMusic sounds/NSR-453-19.mp3", "preloadEffect sounds/NSE-S391-210.mp3",
                            "preloadEffect sounds/NSE-S391-011.mp3", "preloadEffect sounds/NSE-S261-02.mp3",
                            "preloadEffect sounds/NSE-S172-89.mp3"}));
    EXPECT_NE(PEShapeCache::getInstance()->getBodyDef("hair"), nullptr);
    // The store is changed behind Game's back. A second init() that loaded again would bring the
    // points to 40 instead of leaving them at 0.
    DataManager::getInstance()->saveData(OJISAN_POINT_KEY, 40, true);
    game.init();
    EXPECT_EQ(audio->requests(), preloads);
    EXPECT_EQ(game.ojisanPoint, 0);
}

TEST_F(GameTest, SavedProgressIsLoadedAndFirstEntriesAreForcedUnlocked) {
    DataManager& data = *DataManager::getInstance();
    data.saveData(PLAY_COUNT_KEY, 12, true);
    data.saveData(STAGE_CELAR_RECORD_KEY, 7, true);
    data.saveData(CURR_CHARACTER_KEY, 2, true);
    // Character 2 must be unlocked as well, or the saved choice of 2 would fall back to 0 on
    // loading.
    data.saveData(indexedKey(CHAR_UNLOCKED_KEY, 2).c_str(), true, true);
    // Entry 0 of the outfits, and of the characters below, is stored as locked on purpose: loading
    // must unlock both regardless. Outfit 3 without 1 and 2 shows that gaps are loaded as they
    // were saved.
    data.saveData(indexedKey(OUTFIT_UNLOCKED_KEY, 0).c_str(), false, true);
    data.saveData(indexedKey(OUTFIT_UNLOCKED_KEY, 3).c_str(), true, true);
    data.saveData(indexedKey(CHAR_UNLOCKED_KEY, 0).c_str(), false, true);
    data.saveData(IS_RESUME_FROM_ADDASH_KEY, false, true);
    data.saveData(RESULT_TUTOR_KEY, true, true);
    Game& game = *Game::getInstance();
    game.init();
    EXPECT_EQ(game.playCount, 12);
    EXPECT_EQ(game.stageClearRecord, 7);
    EXPECT_EQ(game.currentCharacter, 2);
    EXPECT_EQ(unlockedOutfits(game), (std::vector<int>{0, 3}));
    EXPECT_TRUE(game.charUnlocked[0]);
    EXPECT_FALSE(game.isResumeFromAdDash);
    EXPECT_TRUE(game.resultTutorDone);
    EXPECT_FALSE(game.gameTutorDone);
}

TEST_F(GameTest, ASavedCharacterOutsideTheCharactersLoadsAsTheFirst) {
    // Valid characters are 0 to 2, so 3 is the first value past the end and -1 the first below. An
    // unchecked value would index outside charUnlocked.
    for (int saved : {3, -1, 1000}) {
        DataManager::getInstance()->saveData(CURR_CHARACTER_KEY, saved, true);
        Game::getInstance()->loadData();
        EXPECT_EQ(Game::getInstance()->currentCharacter, 0) << saved;
    }
}

TEST_F(GameTest, ASavedCharacterThatIsLockedLoadsAsTheFirstUnlocked) {
    struct Case {
        int saved;
        std::array<bool, 3> unlocked;
        int loaded;
    };
    // A locked choice goes back to character 0, not to the nearest unlocked one: a saved 2 with
    // character 1 open still loads as 0.
    for (const Case c : {Case{1, {true, false, false}, 0}, Case{2, {true, true, false}, 0},
                         Case{2, {true, false, true}, 2}, Case{1, {true, true, true}, 1}}) {
        SCOPED_TRACE(c.saved);
        DataManager::getInstance()->saveData(CURR_CHARACTER_KEY, c.saved, true);
        // Both flags are written in each round, true or false, so nothing is left over from the
        // round before. Entry 0 is skipped because loading forces it open.
        for (int j = 1; j < 3; ++j)
            DataManager::getInstance()->saveData(indexedKey(CHAR_UNLOCKED_KEY, j).c_str(), c.unlocked[j], true);
        Game::getInstance()->loadData();
        EXPECT_EQ(Game::getInstance()->currentCharacter, c.loaded);
    }
}

TEST_F(GameTest, TwoPointsUnlockTheSecondOutfitAndItsCharacterOnly) {
    Game& game = *Game::getInstance();
    game.init();
    // Two points are enough for outfit 1, which brings character 1 with it. The second check finds
    // 2 short of the 15 that outfit 2 needs and returns false without changing anything.
    game.earnPoint(2);
    EXPECT_TRUE(game.checkUnlockOutfit());
    EXPECT_EQ(unlockedOutfits(game), (std::vector<int>{0, 1}));
    EXPECT_TRUE(game.charUnlocked[1]);
    EXPECT_TRUE(storedTrue(OUTFIT_UNLOCKED_KEY, 1));
    EXPECT_TRUE(storedTrue(CHAR_UNLOCKED_KEY, 1));
    EXPECT_FALSE(game.checkUnlockOutfit());  // outfit 2 needs 15
    EXPECT_FALSE(game.outfitUnlocked[2]);
}

TEST_F(GameTest, HundredPointsUnlockEveryOutfitInOrderOnePerCall) {
    Game& game = *Game::getInstance();
    game.init();
    game.earnPoint(60);
    game.earnPoint(40);
    EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), 100);
    // The total is 100 from the start, yet each call opens just the next outfit, so nine calls go
    // through outfits 1 to 9 and a tenth has nothing left to open.
    for (int call = 1; call <= 9; ++call) {
        // The log is cleared so that the unlock lines checked below belong to this call alone.
        engine::clearLogLines();
        ASSERT_TRUE(game.checkUnlockOutfit()) << "call " << call;
        EXPECT_TRUE(logged("Unlock Outfit " + std::to_string(call)));
        EXPECT_EQ(game.outfitUnlocked[call], true);
        // Keeps the look at the following outfit inside the array on the last call.
        if (call + 1 < OJISAN_OUTFIT_COUNT) {
            EXPECT_FALSE(game.outfitUnlocked[call + 1]);
        }
        EXPECT_TRUE(game.charUnlocked[1]);
        // Character 1 comes with outfit 1 and character 2 with outfit 4. The other outfits bring
        // no character.
        EXPECT_EQ(game.charUnlocked[2], call >= 4);
        EXPECT_EQ(logged("Unlock char 1"), call == 1);
        EXPECT_EQ(logged("Unlock char 2"), call == 4);
    }
    EXPECT_FALSE(game.checkUnlockOutfit());
    for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) {
        EXPECT_EQ(storedTrue(OUTFIT_UNLOCKED_KEY, i), i > 0) << i;  // entry 0 is never saved
    }
    EXPECT_TRUE(storedTrue(CHAR_UNLOCKED_KEY, 2));
}

TEST_F(GameTest, ThePointTotalStopsAtTheIntRangeAndANegativeStoredTotalLoadsAsZero) {
    Game& game = *Game::getInstance();
    game.init();
    // One below the maximum plus 3 would overflow a signed int, which is undefined behaviour, so
    // the sum has to stop at the maximum, both in the field and in the store.
    game.ojisanPoint = std::numeric_limits<int>::max() - 1;
    game.earnPoint(3);
    EXPECT_EQ(game.ojisanPoint, std::numeric_limits<int>::max());
    EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), std::numeric_limits<int>::max());
    // The totals are stored as raw text to reach the loader with values Game would not save: a
    // small negative, the lowest int and text that is no number.
    for (const char* stored : {"-7", "-2147483648", "not a number"}) {
        DataManager::getInstance()->saveData(OJISAN_POINT_KEY, std::string(stored), true);
        game.loadData();
        EXPECT_EQ(game.ojisanPoint, 0) << stored;
    }
}

TEST_F(GameTest, PointsAndUnlocksGoToTheJournal) {
    const std::string path = data.path() + "journal.jsonl";
    ASSERT_TRUE(engine::Journal::open(path));
    Game& game = *Game::getInstance();
    game.init();
    game.earnPoint(1);
    game.earnPoint(1);
    game.checkUnlockOutfit();
    // The journal is closed before it is read back, so that the lines written so far are in the
    // file.
    engine::Journal::close();
    std::ifstream file(path);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(file, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        // This field is left out because its value is not part of what the test fixes.
        event.erase("t");
        events.push_back(event);
    }
    // The whole list is compared: init() writes no event, each point event carries the new total,
    // and the character that comes with outfit 1 gets no event of its own.
    EXPECT_EQ(events, (std::vector<nlohmann::json>{{{"event", "point"}, {"total", 1}},
                                                  {{"event", "point"}, {"total", 2}},
                                                  {{"event", "unlock"}, {"outfit", 1}}}));
}

TEST_F(GameTest, LanguageCodeForTheAdServer) {
    // A language without a code of its own, such as French, falls back to "en".
    const std::pair<engine::LanguageType, const char*> cases[] = {
        {engine::LanguageType::JAPANESE, "ja"}, {engine::LanguageType::CHINESE, "cn"},
        {engine::LanguageType::FRENCH, "en"},   {engine::LanguageType::ENGLISH, "en"},
    };
    for (const auto& [language, code] : cases) {
        engine::Device::setLanguage(language);
        EXPECT_EQ(Game::getInstance()->getLanguage(), code);
    }
}

TEST_F(GameTest, ModeNamesAndDebugModes) {
    struct Case { int mode; const char* name; bool debug; };
    // Only modes 1 and 2 count as debug. The value 7 has no name and must still be handled, as
    // "Unknown" and not debug.
    const Case cases[] = {{0, "Cheat", false}, {1, "Debug", true}, {2, "Debug & Cheat", true},
                          {3, "Hint", false},  {4, "Release", false}, {7, "Unknown", false}};
    for (const Case& c : cases) {
        engine::clearLogLines();
        Game::getInstance()->setMode(static_cast<GameMode>(c.mode));
        EXPECT_TRUE(logged(std::string("Game mode set to ") + c.name)) << c.mode;
        EXPECT_EQ(Game::getInstance()->isDebugMode(), c.debug) << c.mode;
    }
}

// Same fixture with a 1536 x 2048 frame and a fixed design height, the shape of a 4:3 tablet.
class TabletGameTest : public GameFixture {
protected:
    TabletGameTest() : GameFixture({{1536, 2048}, engine::ResolutionPolicy::FIXED_HEIGHT}) {}
};

TEST_F(GameTest, PhoneMetricsFollowTheScreenHeight) {
    Game::getInstance();
    EXPECT_EQ(Game::SCREEN_SIZE.x, 640);
    // The width is fixed at 640 and the height follows the frame: 1920 * 640 / 1080 is about
    // 1137.78.
    EXPECT_NEAR(Game::SCREEN_SIZE.y, 1920 * 640 / 1080.0, 1e-3);
    EXPECT_EQ(Game::SCREEN_CENTER.x, 320);
    EXPECT_NEAR(Game::SCREEN_CENTER.y, Game::SCREEN_SIZE.y / 2, 1e-3);
    EXPECT_TRUE(Game::isTallScreenSize());
    EXPECT_EQ(engine::logLines().front(), "Game: visible size 640.000000 x 1137.777832, frame size 1080.000000 x 1920.000000");
}

TEST_F(TabletGameTest, TabletMetricsFollowTheScreenWidth) {
    Game::getInstance();
    // Here the height of 960 is fixed and the width follows: 960 * 1536 / 2048 = 720.
    EXPECT_NEAR(Game::SCREEN_SIZE.x, 720, 1e-3);
    EXPECT_EQ(Game::SCREEN_SIZE.y, 960);
    EXPECT_NEAR(Game::SCREEN_CENTER.x, 360, 1e-3);
    EXPECT_EQ(Game::SCREEN_CENTER.y, 480);
    EXPECT_FALSE(Game::isTallScreenSize());
}

TEST(GameScreen, SixteenByNineCountsAsTall) {
    // This test has no fixture to restore the static size, so it saves the value and puts it back
    // at the end.
    const engine::Vec2 saved = Game::SCREEN_SIZE;
    // The limit sits at 16:9, about 1.7778. 1137.7778 / 640 just reaches it despite float
    // rounding, while 1132.8 / 640 = 1.77 falls short.
    const std::pair<engine::Vec2, bool> cases[] = {
        {{900, 1600}, true}, {{640, 1137.7778f}, true}, {{640, 1132.8f}, false}, {{640, 960}, false},
        {{640, 1386.6667f}, true},
    };
    for (const auto& [size, tall] : cases) {
        Game::SCREEN_SIZE = size;
        EXPECT_EQ(Game::isTallScreenSize(), tall) << size.x << " x " << size.y;
    }
    Game::SCREEN_SIZE = saved;
}
