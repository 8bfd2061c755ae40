#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/support/temp_directory.h"

using engine::SettingsStore;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool logContains(const std::string& part) {
    for (const std::string& line : engine::logLines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousWritablePath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(data.path());
        SettingsStore::reset();
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        SettingsStore::reset();
        engine::setLogToStderr(true);
        engine::FileUtils::getInstance()->setWritablePath(previousWritablePath);
    }
    SettingsStore* reopen() {
        SettingsStore::reset();
        return SettingsStore::getInstance();
    }
    std::string file() const { return data.path() + "settings.sqlite"; }

    TempDirectory data;
    std::string previousWritablePath;
};

}  // namespace

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_TRUE(store->getBool("KEY_AUDIO", true));
    EXPECT_EQ(store->getInt("device_id", 42), 42);
    EXPECT_EQ(store->getFloat("KEY_AUDIO_BGM_VOLUME", 1.0f), 1.0f);
    EXPECT_EQ(store->getDouble("d", -2.5), -2.5);
    EXPECT_EQ(store->getString("HOUSE_ADS_LINK", "none"), "none");
}

TEST_F(SettingsStoreTest, EveryTypeSurvivesAReopen) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBool("b", true);
    store->setInt("i", std::numeric_limits<int>::min());
    store->setFloat("f", 0.1f);
    store->setDouble("d", 1.0 / 3.0);
    store->setString("s", std::string("caf\xc3\xa9 'quoted'; DROP TABLE settings;\0tail", 41));
    store->setString("empty", "");
    store->setInt("overwritten", 1);
    store->setString("overwritten", "now text");
    store->flush();

    store = reopen();
    EXPECT_TRUE(store->getBool("b"));
    EXPECT_EQ(store->getInt("i"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getFloat("f"), 0.1f);
    EXPECT_EQ(store->getDouble("d"), 1.0 / 3.0);
    EXPECT_EQ(store->getString("s"), std::string("caf\xc3\xa9 'quoted'; DROP TABLE settings;\0tail", 41));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getString("overwritten"), "now text");
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeConvert) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBool("bool", true);
    store->setInt("int", 7);
    store->setInt("zero", 0);
    store->setFloat("float", -2.75f);
    store->setDouble("huge", 1e12);
    store->setString("yes", "YES");
    store->setString("no", "false");
    store->setString("digits", "12abc");
    store->setString("decimal", "0.5");
    store->setString("word", "wig");

    EXPECT_EQ(store->getInt("bool", -1), 1);
    EXPECT_EQ(store->getString("bool"), "true");
    EXPECT_EQ(store->getFloat("bool"), 1.0f);
    EXPECT_TRUE(store->getBool("int"));
    EXPECT_FALSE(store->getBool("zero", true));
    EXPECT_EQ(store->getDouble("int"), 7.0);
    EXPECT_EQ(store->getString("int"), "7");
    EXPECT_EQ(store->getInt("float"), -2);
    EXPECT_EQ(store->getString("float"), "-2.75");
    EXPECT_TRUE(store->getBool("float"));
    EXPECT_EQ(store->getInt("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getString("huge"), "1e+12");
    EXPECT_TRUE(store->getBool("yes"));
    EXPECT_FALSE(store->getBool("no", true));
    EXPECT_EQ(store->getInt("digits", -1), 12);
    EXPECT_TRUE(store->getBool("decimal"));
    EXPECT_EQ(store->getInt("decimal", -1), 0);
    EXPECT_EQ(store->getDouble("decimal"), 0.5);
    EXPECT_EQ(store->getInt("word", 9), 9);
    EXPECT_TRUE(store->getBool("word", true));
    EXPECT_FALSE(store->getBool("word", false));
    EXPECT_EQ(store->getFloat("word", 3.5f), 3.5f);
}

// A child process sets one value and flushes, sets a second without flushing, and is killed.
// The flushed value must be there; the unflushed one must not half-appear.
TEST_F(SettingsStoreTest, FlushedValueSurvivesAKill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore* store = SettingsStore::getInstance();
        store->setInt("PLAY_COUNT_KEY", 41);
        store->setString("NAME", "flushed");
        store->flush();
        store->setInt("PLAY_COUNT_KEY", 99);
        store->setBool("UNFLUSHED", true);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SettingsStore* store = reopen();
    EXPECT_EQ(store->getInt("PLAY_COUNT_KEY"), 41);
    EXPECT_EQ(store->getString("NAME"), "flushed");
    EXPECT_FALSE(store->getBool("UNFLUSHED", false));
    EXPECT_TRUE(engine::logLines().empty());
}

// Flushes inside a transaction, and the end of an inner one, commit nothing: a kill before the
// outermost end keeps none of the group, and that end keeps all of it.
TEST_F(SettingsStoreTest, ATransactionIsCommittedWholeAtItsOutermostEnd) {
    for (const bool killBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(killBeforeTheEnd ? "killed inside" : "ended");
        SettingsStore::reset();
        std::filesystem::remove(file());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore* store = SettingsStore::getInstance();
            store->beginTransaction();
            store->setInt("OJISAN_POINT_KEY", 6);
            store->flush();
            store->beginTransaction();
            store->setBool("OUTFIT_UNLOCKED_KEY_[1]", true);
            store->endTransaction();
            store->setBool("CHAR_UNLOCKED_KEY_[1]", true);
            store->flush();
            if (killBeforeTheEnd) raise(SIGKILL);
            store->endTransaction();
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        SettingsStore* store = reopen();
        EXPECT_EQ(store->getInt("OJISAN_POINT_KEY", -1), killBeforeTheEnd ? -1 : 6);
        EXPECT_EQ(store->getBool("OUTFIT_UNLOCKED_KEY_[1]"), !killBeforeTheEnd);
        EXPECT_EQ(store->getBool("CHAR_UNLOCKED_KEY_[1]"), !killBeforeTheEnd);
    }
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage damages[] = {
        {"not a database",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << "{\"KEY_AUDIO\": true}\n"; }},
        {"a table page overwritten",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 + 8);  // inside the second page: the settings table itself
             file << std::string(2000, '\x5a');
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        SettingsStore* store = reopen();
        for (int i = 0; i < 50; ++i) store->setString("key_" + std::to_string(i), std::string(40, 'v'));
        store->flush();
        SettingsStore::reset();  // closing checkpoints the log into the main file
        damage.apply(file());
        const std::string damagedContents = readFile(file());
        engine::clearLogLines();

        store = SettingsStore::getInstance();
        EXPECT_EQ(engine::logLines().size(), 1u);
        EXPECT_TRUE(logContains("damaged"));
        EXPECT_EQ(readFile(file() + ".broken"), damagedContents);
        EXPECT_EQ(store->getString("key_0", "fresh"), "fresh");
        store->setInt("after", 5);
        store->flush();
        EXPECT_EQ(reopen()->getInt("after"), 5);
    }
}

TEST_F(SettingsStoreTest, UnopenableStoreGivesDefaultsAndKeepsTheFile) {
    std::filesystem::create_directory(file());  // a folder where the file should be
    SettingsStore* store = SettingsStore::getInstance();
    store->setInt("i", 3);
    store->flush();
    EXPECT_EQ(store->getInt("i", 8), 8);
    EXPECT_TRUE(logContains("cannot open"));
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(std::filesystem::exists(file() + ".broken"));
}
