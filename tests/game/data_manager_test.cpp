/*
 * Covers DataManager as the typed layer over SettingsStore: values go in through saveData() and
 * come back through loadData(), whose last argument says whether the entry is enciphered.
 * Enciphered numbers are stored as text, so the tests check that text as well as the value, and
 * also what happens when it can't be deciphered or read as a number. Each test has a temporary
 * directory of its own. The store is a shared instance, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "GameEngine/DataManager.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temp_directory.h"

namespace {

class DataManagerTest : public testing::Test {
protected:
    // The path is set before the reset, so the store a test reaches next works in this test's
    // directory.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::SettingsStore::reset();
    }
    // Runs while dir_ still exists, so the store is let go before its directory is.
    void TearDown() override { engine::SettingsStore::reset(); }

    DataManager& data() { return *DataManager::getInstance(); }
    engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

    TempDirectory dir_;
};

}  // namespace

TEST_F(DataManagerTest, FreshKeysLoadAsTheirDefaults) {
    EXPECT_EQ(data().loadData("PLAY_COUNT_KEY", 0, true), 0);
    // The same key with another default shows that the first load didn't save its default.
    EXPECT_EQ(data().loadData("PLAY_COUNT_KEY", 7, true), 7);
    EXPECT_TRUE(data().loadData("IS_RESUME_FROM_ADDASH_KEY", true, true));
    EXPECT_FALSE(data().loadData("GAME_TUTOR_KEY", false, true));
    EXPECT_EQ(data().loadData("HM_LAST_SAVE_TIME", "0", true), "0");
    EXPECT_EQ(data().loadData("SOME_FLOAT", 0.5f, true), 0.5f);
    EXPECT_EQ(data().loadData("SOME_INT", 3, false), 3);
}

TEST_F(DataManagerTest, EncryptedValuesRoundTrip) {
    data().saveData("A", -5, true);
    EXPECT_EQ(data().loadData("A", 0, true), -5);
    // Zero and false are saved against a different default, so a stored value that looks empty
    // can't be confused with an absent one.
    data().saveData("B", 0, true);
    EXPECT_EQ(data().loadData("B", 7, true), 0);
    data().saveData("C", true, true);
    EXPECT_TRUE(data().loadData("C", false, true));
    data().saveData("D", false, true);
    EXPECT_FALSE(data().loadData("D", true, true));
    data().saveData("E", "12345", true);
    EXPECT_EQ(data().loadData("E", "", true), "12345");
    data().saveData("F", 0.25, true);
    EXPECT_EQ(data().loadData("F", 0.0, true), 0.25);
}

TEST_F(DataManagerTest, EncryptedEntriesAreBase64TextNotTheValue) {
    data().saveData("OJISAN_POINT_KEY", 42, true);
    const std::string stored = store().getString("OJISAN_POINT_KEY", "");
    // Two characters of text fill one cipher word, and the length word makes it 8 bytes, or 12
    // Base64 characters.
    EXPECT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored.find("42"), std::string::npos);
}

TEST_F(DataManagerTest, PlainValuesAreTheStoresOwnEntries) {
    data().saveData("KEY_AUDIO_BGM_VOLUME", 0.75f, false);
    data().saveData("device_id", 1234, false);
    // Reads past DataManager, straight from the store, to show that a plain value is kept under
    // the same key and type.
    EXPECT_EQ(store().getFloat("KEY_AUDIO_BGM_VOLUME", 1.0f), 0.75f);
    EXPECT_EQ(data().loadData("device_id", 0, false), 1234);
}

TEST_F(DataManagerTest, NumbersAreEncipheredFromTheirShortestText) {
    struct Case { const char* key; std::string text; };
    data().saveData("F1", 0.1f, true);
    // One third as a float needs seven digits to read back exactly and as a double sixteen, so the
    // texts below differ in length with the type.
    data().saveData("F2", 1.0f / 3.0f, true);
    data().saveData("F3", 100.0f, true);
    data().saveData("F4", 1e20f, true);
    data().saveData("D1", 0.1, true);
    data().saveData("D2", 1.0 / 3.0, true);
    // Written as a subtraction because 2147483648 doesn't fit in an int, so the lowest int can't
    // be spelled as a plain int literal.
    data().saveData("I1", -2147483647 - 1, true);
    data().saveData("B1", true, true);
    const Case cases[] = {
        {"F1", "0.1"}, {"F2", "0.3333333"}, {"F3", "100"}, {"F4", "1e+20"},
        {"D1", "0.1"}, {"D2", "0.3333333333333333"}, {"I1", "-2147483648"}, {"B1", "1"},
    };
    for (const Case& c : cases) {
        // Loading with a text default returns the deciphered text itself, whatever type was saved.
        EXPECT_EQ(data().loadData(c.key, "", true), c.text) << c.key;
    }
}

TEST_F(DataManagerTest, DecipheredTextIsReadFromItsStart) {
    data().saveData("LETTERS", "abc", true);
    // The entry deciphers, so the default of 5 isn't used: text without a leading number reads as
    // -1, and as true for a bool.
    EXPECT_EQ(data().loadData("LETTERS", 5, true), -1);
    EXPECT_TRUE(data().loadData("LETTERS", false, true));
    data().saveData("MIXED", "12abc", true);
    EXPECT_EQ(data().loadData("MIXED", 0, true), 12);
    // One more than the largest int. It reads as -1 and doesn't wrap round to a negative number.
    data().saveData("HUGE", "2147483648", true);
    EXPECT_EQ(data().loadData("HUGE", 0, true), -1);
    // The leading space is skipped and reading stops at the x, which leaves 0 and so false.
    data().saveData("ZERO", " 0x", true);
    EXPECT_FALSE(data().loadData("ZERO", true, true));
}

TEST_F(DataManagerTest, EntryThatDoesNotDecipherGivesTheDefaultAndNamesOnlyTheKey) {
    // One text with a character foreign to Base64, one lone length word, and one with the length
    // of a genuine short entry that still doesn't decipher.
    const std::string planted[] = {"not*base64", "AAAAAA==", "pQiQDBhz8wE="};
    for (const std::string& text : planted) {
        SCOPED_TRACE(text);
        store().setString("OJISAN_POINT_KEY", text);
        engine::clearLogLines();
        EXPECT_EQ(data().loadData("OJISAN_POINT_KEY", 7, true), 7);
        EXPECT_FALSE(data().loadData("OJISAN_POINT_KEY", false, true));
        EXPECT_EQ(data().loadData("OJISAN_POINT_KEY", "fallback", true), "fallback");
        ASSERT_FALSE(engine::logLines().empty());
        // Comparing the whole line proves that the planted text isn't repeated in it.
        EXPECT_EQ(engine::logLines().back(), "DataManager: cannot decipher OJISAN_POINT_KEY");
    }
}

TEST_F(DataManagerTest, SavesSurviveReopeningTheStore) {
    data().saveData("STAGE_CELAR_RECORD_KEY", 17, true);
    engine::SettingsStore::reset();
    EXPECT_EQ(data().loadData("STAGE_CELAR_RECORD_KEY", 0, true), 17);
}

// The game may run under a locale with a decimal comma (the web view's toolkit switches the C
// library to the user's locale): numbers are still written and read as in the "C" locale, so a
// save made under one locale reads back under any other.
TEST_F(DataManagerTest, NumbersAreWrittenAndReadAlikeUnderADecimalCommaLocale) {
    const char* commaLocale = "de_DE.UTF-8";
    // Copied into a string because a later setlocale() call may overwrite the buffer it returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, commaLocale) == nullptr) {
        GTEST_SKIP() << commaLocale << " is not installed (scripts/bootstrap generates it as root)";
    }
    std::setlocale(LC_ALL, previous.c_str());
    struct Case {
        const char* name;
        bool cLibrary;
        bool streams;
    };
    for (const Case c : {Case{"C library", true, false}, Case{"streams", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.cLibrary) std::setlocale(LC_ALL, commaLocale);
        if (c.streams) std::locale::global(std::locale(commaLocale));
        data().saveData("HALF", 0.5f, true);
        data().saveData("THIRD", 1.0 / 3.0, true);
        data().saveData("HUGE", 1e20f, true);
        // Seven digits, because this locale groups thousands: a stream would write "1.234.567",
        // which reads back as 1.
        data().saveData("POINTS", 1234567, true);
        // Planted as plain text to test the store's own parsing. A reader that follows the locale
        // would stop at the point and give 2.
        store().setString("TEXT_NUMBER", "2.5");
        const std::string half = data().loadData("HALF", "", true);
        const std::string third = data().loadData("THIRD", "", true);
        const float halfValue = data().loadData("HALF", 0.0f, true);
        const double thirdValue = data().loadData("THIRD", 0.0, true);
        const float hugeValue = data().loadData("HUGE", 0.0f, true);
        const int points = data().loadData("POINTS", 0, true);
        const double textNumber = store().getDouble("TEXT_NUMBER", 0);
        // Everything is saved and loaded before this point and compared after it, so the comma
        // locale covers the calls under test but not the reporting. Both locales are put back,
        // since installing a named C++ locale changes the C library's as well.
        std::setlocale(LC_ALL, previous.c_str());
        std::locale::global(std::locale::classic());
        EXPECT_EQ(half, "0.5");
        EXPECT_EQ(third, "0.3333333333333333");
        EXPECT_EQ(halfValue, 0.5f);
        EXPECT_EQ(thirdValue, 1.0 / 3.0);
        EXPECT_EQ(hugeValue, 1e20f);
        EXPECT_EQ(points, 1234567);
        EXPECT_EQ(textNumber, 2.5);
        // Saved under the comma locale and read under the ordinary one.
        EXPECT_EQ(data().loadData("HALF", 0.0f, true), 0.5f);
    }
}
