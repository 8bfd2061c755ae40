/*
 * Checks that the settings store keeps typed values across reopening, killed processes, damaged
 * files, read-only places and a full disk. The fixture points the engine's writable path at a
 * temporary directory, so the store, a process-wide singleton over an SQLite file, opens there on
 * its first getInstance. Tests write through it, then reset and open it again, so that what they
 * read comes from disk. Crash cases do their writing in a forked child that kills itself, and the
 * parent inspects what is left. Log lines are captured and cleared, because several tests count
 * them or search their text.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <vector>
#include <sstream>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/support/damaged_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_directory.h"
#include "tests/support/without_permission_override.h"

using engine::SettingsStore;

namespace {

// Reads in binary mode so that damaged databases compare byte for byte. A file that cannot be
// opened gives an empty string.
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
        // The path has to be set before the first getInstance, which opens the file there. The
        // reset drops a store that an earlier test may have left open on another path.
        engine::FileUtils::getInstance()->setWritablePath(data.path());
        SettingsStore::reset();
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        // The store is closed while its directory still exists: the data member is destroyed only
        // after TearDown.
        SettingsStore::reset();
        engine::setLogToStderr(true);
        engine::FileUtils::getInstance()->setWritablePath(previousWritablePath);
    }
    // Closes the singleton and opens it again, so later reads come from the file. Pointers from an
    // earlier getInstance are dead after this; use the returned one.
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
    // The explicit length of 41 bytes carries the string past its embedded null: 36 bytes before
    // it, the null, then "tail". Without the length, construction would stop at the null and the
    // test would lose its point. The quotes and the semicolon would break a statement built by
    // pasting the value into SQL.
    store->setString("s", std::string("caf\xc3\xa9 'quoted'; DROP TABLE settings;\0tail", 41));
    store->setString("empty", "");
    store->setInt("overwritten", 1);
    // Writing under an existing key replaces the type along with the value, so this key no longer
    // holds an integer.
    store->setString("overwritten", "now text");
    store->flush();

    store = reopen();
    EXPECT_TRUE(store->getBool("b"));
    EXPECT_EQ(store->getInt("i"), std::numeric_limits<int>::min());
    // Compared exactly, not with a tolerance: neither 0.1f nor one third may lose digits in
    // storage.
    EXPECT_EQ(store->getFloat("f"), 0.1f);
    EXPECT_EQ(store->getDouble("d"), 1.0 / 3.0);
    EXPECT_EQ(store->getString("s"), std::string("caf\xc3\xa9 'quoted'; DROP TABLE settings;\0tail", 41));
    // A stored empty string counts as present, so the default is not used.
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
    // Conversion to int cuts towards zero: -2.75 becomes -2, not -3.
    EXPECT_EQ(store->getInt("float"), -2);
    EXPECT_EQ(store->getString("float"), "-2.75");
    EXPECT_TRUE(store->getBool("float"));
    // 1e12 does not fit an int, so the result is held at the largest int instead of wrapping.
    EXPECT_EQ(store->getInt("huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getString("huge"), "1e+12");
    EXPECT_TRUE(store->getBool("yes"));
    EXPECT_FALSE(store->getBool("no", true));
    // Leading digits are enough for a number: "12abc" reads as 12, and the default of -1 is not
    // used.
    EXPECT_EQ(store->getInt("digits", -1), 12);
    // Truth is judged on the full number: "0.5" is true although the same text reads as 0 through
    // getInt.
    EXPECT_TRUE(store->getBool("decimal"));
    EXPECT_EQ(store->getInt("decimal", -1), 0);
    EXPECT_EQ(store->getDouble("decimal"), 0.5);
    // Text with no number at its start cannot be converted, so the caller's default comes back.
    // The two getBool reads use opposite defaults to show that neither answer is fixed.
    EXPECT_EQ(store->getInt("word", 9), 9);
    EXPECT_TRUE(store->getBool("word", true));
    EXPECT_FALSE(store->getBool("word", false));
    EXPECT_EQ(store->getFloat("word", 3.5f), 3.5f);
}

// A child process sets one value and flushes, sets a second without flushing, and is killed.
// The flushed value must be there; the unflushed one must not half-appear.
TEST_F(SettingsStoreTest, FlushedValueSurvivesAKill) {
    // SetUp left the store closed, so the child opens a connection of its own. An SQLite
    // connection must not be carried across a fork; do not call getInstance in the parent above
    // this line.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore* store = SettingsStore::getInstance();
        store->setInt("PLAY_COUNT_KEY", 41);
        store->setString("NAME", "flushed");
        store->flush();
        store->setInt("PLAY_COUNT_KEY", 99);
        store->setBool("UNFLUSHED", true);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save the
        // second group of values. The _exit keeps the child from ever running on into the parent's
        // checks.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    // Waiting first makes sure the child is gone before the parent opens the same file. The signal
    // checks then tell the intended kill from an earlier crash or a normal exit.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SettingsStore* store = reopen();
    EXPECT_EQ(store->getInt("PLAY_COUNT_KEY"), 41);
    EXPECT_EQ(store->getString("NAME"), "flushed");
    EXPECT_FALSE(store->getBool("UNFLUSHED", false));
    // Picking up after a killed writer is ordinary work for the store, so it logs nothing.
    EXPECT_TRUE(engine::logLines().empty());
}

// Flushes inside a transaction, and the end of an inner one, commit nothing: a kill before the
// outermost end keeps none of the group, and that end keeps all of it.
TEST_F(SettingsStoreTest, ATransactionIsCommittedWholeAtItsOutermostEnd) {
    for (const bool killBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(killBeforeTheEnd ? "killed inside" : "ended");
        // The store is closed before its file is deleted, and both runs start without a file, so
        // neither sees the other's values. It also leaves nothing open at the fork.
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
            // Closes only the inner level. The outer transaction is still open, so the outfit
            // value waits along with the others.
            store->endTransaction();
            store->setBool("CHAR_UNLOCKED_KEY_[1]", true);
            store->flush();
            if (killBeforeTheEnd) raise(SIGKILL);
            store->endTransaction();
            // The child dies here even when the group was ended, so the values can have reached
            // the disk only through endTransaction, not through an orderly close.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        SettingsStore* store = reopen();
        // The default of -1 tells a missing key from the stored 6.
        EXPECT_EQ(store->getInt("OJISAN_POINT_KEY", -1), killBeforeTheEnd ? -1 : 6);
        EXPECT_EQ(store->getBool("OUTFIT_UNLOCKED_KEY_[1]"), !killBeforeTheEnd);
        EXPECT_EQ(store->getBool("CHAR_UNLOCKED_KEY_[1]"), !killBeforeTheEnd);
    }
}

namespace {

// With values of 80 characters this fills at least three leaf pages of the table, which the table
// page case asserts. Shorter values or fewer rows may break that.
constexpr int SALVAGE_ROWS = 200;

// Pads to three digits, so 7 gives "key_007". That is seven characters and a null, well inside the
// buffer.
std::string rowKey(int i) {
    char key[16];
    std::snprintf(key, sizeof key, "key_%03d", i);
    return key;
}

}  // namespace

// A damaged store is kept aside and every row that can still be read goes into a fresh one:
// all of them past a damaged index page, all but those of the page past a damaged table page,
// none from a file that is no database at all.
TEST_F(SettingsStoreTest, ADamagedStoreIsKeptAsideAndItsReadableRowsCarriedIntoAFreshOne) {
    enum class Damage { NotADatabase, IndexPage, TablePage };
    struct Case {
        const char* name;
        Damage damage;
        SettingsStore::Condition condition;
    };
    const Case cases[] = {
        {"an index page", Damage::IndexPage, SettingsStore::Condition::Repaired},
        {"a table page", Damage::TablePage, SettingsStore::Condition::Repaired},
        {"not a database", Damage::NotADatabase, SettingsStore::Condition::Unrepairable},
    };
    // Runs on across the cases: files set aside are not deleted between them, so the suffixes are
    // 1, 2 and 3.
    int kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::reset();
        std::filesystem::remove(file());
        SettingsStore* store = SettingsStore::getInstance();
        // The letter changes from row to row (row 0 is all 'a', row 27 all 'b'), so a value
        // salvaged under a neighbour's key would show.
        for (int i = 0; i < SALVAGE_ROWS; ++i) store->setString(rowKey(i), std::string(80, 'a' + i % 26));
        store->setFloat("volume", 0.25f);
        store->setBool("flag", true);
        store->flush();
        SettingsStore::reset();  // closing checkpoints the log into the main file

        std::set<std::string> lost;
        if (c.damage == Damage::NotADatabase) {
            std::ofstream(file(), std::ios::binary) << "{\"KEY_AUDIO\": true}\n";
        } else if (c.damage == Damage::IndexPage) {
            // Only the index suffers here; the table still holds the rows, so the lost set stays
            // empty and everything is expected back.
            const auto leaves = leafPages(file(), SETTINGS_KEY_INDEX);
            ASSERT_FALSE(leaves.empty());
            overwritePage(file(), leaves.front().first);
        } else {
            // Rows went in as rowids 1, 2, ...: the second leaf holds those after the first's.
            const auto leaves = leafPages(file(), "settings");
            // Three leaves or more keep "volume" and "flag", written last, out of the damaged
            // second one. In each pair, first is the page and second its row count: with 40 rows
            // in leaf 0 and 41 in leaf 1, rowKey(40) to rowKey(80) are lost.
            ASSERT_GE(leaves.size(), 3u);
            for (int i = leaves[0].second; i < leaves[0].second + leaves[1].second; ++i) lost.insert(rowKey(i));
            overwritePage(file(), leaves[1].first);
        }
        // Taken before the store is opened, because opening moves this file aside and puts a fresh
        // one under its name.
        const std::string damagedContents = readFile(file());
        engine::clearLogLines();

        store = SettingsStore::getInstance();
        ++kept;
        EXPECT_EQ(store->getCondition(), c.condition);
        EXPECT_EQ(engine::logLines().size(), 1u);
        EXPECT_TRUE(logContains("damaged; kept as " + file() + ".broken-" + std::to_string(kept)));
        EXPECT_EQ(readFile(file() + ".broken-" + std::to_string(kept)), damagedContents);
        int carried = 0;
        for (int i = 0; i < SALVAGE_ROWS; ++i) {
            const std::string value = store->getString(rowKey(i), "lost");
            const bool expectLost = c.damage == Damage::NotADatabase || lost.count(rowKey(i));
            EXPECT_EQ(value, expectLost ? "lost" : std::string(80, 'a' + i % 26)) << rowKey(i);
            if (value != "lost") ++carried;
        }
        // The logged count includes "volume" and "flag", which the loop above does not visit: 200
        // + 2 for the index page case, 0 when the file was no database.
        EXPECT_TRUE(logContains(std::to_string(carried + (c.damage == Damage::NotADatabase ? 0 : 2)) +
                                " readable rows carried"));
        if (c.damage != Damage::NotADatabase) {
            EXPECT_EQ(store->getFloat("volume"), 0.25f);  // each value keeps its own type
            EXPECT_EQ(store->getString("volume"), "0.25");
            EXPECT_TRUE(store->getBool("flag"));
        }
        store->setInt("after", 5);
        store->flush();
        EXPECT_EQ(reopen()->getInt("after"), 5);
        // The condition describes the latest opening, not the file's past: once the fresh store is
        // in place, the next opening finds it sound.
        EXPECT_EQ(reopen()->getCondition(), SettingsStore::Condition::Sound);
    }
}

TEST_F(SettingsStoreTest, TheLastFiveDamagedFilesAreKept) {
    for (int damage = 1; damage <= 7; ++damage) {
        SettingsStore::reset();
        // The reset above has closed the fresh store from the previous round, so this overwrites a
        // file nobody has open. Its text carries the round number, which later shows that each
        // kept file is the right one.
        std::ofstream(file(), std::ios::binary) << "damaged " << damage;
        SettingsStore::getInstance();
    }
    SettingsStore::reset();
    for (int number = 1; number <= 7; ++number) {
        const std::string kept = file() + ".broken-" + std::to_string(number);
        // Numbers keep counting up and the oldest files go: after seven rounds, 1 and 2 are
        // deleted and 3 to 7 remain.
        EXPECT_EQ(std::filesystem::exists(kept), number >= 3) << kept;
        if (number >= 3) {
            EXPECT_EQ(readFile(kept), "damaged " + std::to_string(number));
        }
    }
}

TEST_F(SettingsStoreTest, UnopenableStoreGivesDefaultsAndKeepsTheFile) {
    std::filesystem::create_directory(file());  // a folder where the file should be
    SettingsStore* store = SettingsStore::getInstance();
    store->setInt("i", 3);
    store->flush();
    // With no database behind it the store does not remember writes in memory either, so the 3 is
    // gone and the default is returned.
    EXPECT_EQ(store->getInt("i", 8), 8);
    EXPECT_TRUE(logContains("cannot open"));
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(std::filesystem::exists(file() + ".broken"));
}

// A store that cannot be written is read: the saved values load, and every commit says it kept
// nothing. Also when a killed writer left a log the folder can no longer take an index for.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenLoadsWhatWasSavedAndKeepsNothing) {
    namespace fs = std::filesystem;
    // Read and execute allow listing and entering the folder but not creating files in it, which
    // SQLite needs for the "-wal" and "-shm" files beside the database.
    const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
    const fs::perms readOnlyFile = fs::perms::owner_read;
    struct Case {
        const char* name;
        // True when a killed child should leave its write-ahead log behind; an orderly close would
        // fold the log into the main file.
        bool leaveLog;
        std::vector<std::pair<std::string, fs::perms>> locked;
    };
    const Case cases[] = {
        {"read-only folder", false, {{data.path(), readOnlyFolder}}},
        {"read-only file", false, {{file(), readOnlyFile}}},
        {"read-only folder and files after a kill",
         true,
         {{file(), readOnlyFile}, {file() + "-wal", readOnlyFile}, {file() + "-shm", readOnlyFile},
          {data.path(), readOnlyFolder}}},
    };
    std::vector<bool> commits;
    SettingsStore::setCommitListener([&commits](bool committed) { commits.push_back(committed); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::reset();
        // The companions go too, so that no log from an earlier case is taken for part of the new
        // database. Removing a name that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file() + suffix);
        if (c.leaveLog) {
            const pid_t child = fork();
            if (child == 0) {
                SettingsStore::getInstance()->setInt("OJISAN_POINT_KEY", 41);
                SettingsStore::getInstance()->flush();
                raise(SIGKILL);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(file() + "-wal"));
        } else {
            SettingsStore::getInstance()->setInt("OJISAN_POINT_KEY", 41);
            SettingsStore::getInstance()->flush();
            SettingsStore::reset();
        }
        std::vector<fs::perms> before;
        for (const auto& [path, permissions] : c.locked) {
            before.push_back(fs::status(path).permissions());
            fs::permissions(path, permissions);
        }
        // Forgets the commit reported while the parent prepared the file, leaving only those made
        // under the locked permissions.
        commits.clear();
        {
            // Permission bits do not bind a privileged user such as root, so the store is opened,
            // used and closed within this guard's scope.
            const WithoutPermissionOverride unprivileged;
            engine::clearLogLines();
            SettingsStore* store = SettingsStore::getInstance();
            EXPECT_EQ(store->getCondition(), SettingsStore::Condition::ReadOnly);
            EXPECT_FALSE(store->isWritable());
            EXPECT_EQ(store->getInt("OJISAN_POINT_KEY"), 41);
            store->setInt("OJISAN_POINT_KEY", 42);
            EXPECT_FALSE(store->flush());
            store->beginTransaction();
            store->setBool("OUTFIT_UNLOCKED_KEY_[1]", true);
            EXPECT_FALSE(store->endTransaction());
            // A refused commit is undone for readers too: the 42 set above is not visible, even in
            // this same store.
            EXPECT_EQ(store->getInt("OJISAN_POINT_KEY"), 41);
            // The problem is logged once, although two commits were refused; callers learn of each
            // refusal from the return value and the listener.
            EXPECT_EQ(engine::logLines().size(), 1u);
            EXPECT_TRUE(logContains("cannot be written"));
            SettingsStore::reset();
        }
        // Undone in reverse order and before the next case, which has to delete and create files
        // in this folder. The temporary directory must be writable again for its own removal as
        // well.
        for (size_t i = c.locked.size(); i-- > 0;) fs::permissions(c.locked[i].first, before[i]);
        // One entry for the flush and one for the outermost endTransaction.
        EXPECT_EQ(commits, (std::vector<bool>{false, false}));
        EXPECT_EQ(reopen()->getInt("OJISAN_POINT_KEY"), 41);
    }
    // The listener refers to a local vector, so it must be taken off before the test returns and
    // TearDown closes the store.
    SettingsStore::setCommitListener(nullptr);
}

// Writes past what the disk takes fail at the commit: nothing of the group is kept, and the
// store commits again once there is room.
// Only what was committed is handed on to the file system's persistence (a browser's storage).
TEST_F(SettingsStoreTest, ACommitTheDiskCannotTakeKeepsNothingOfItsGroup) {
    std::vector<bool> commits;
    SettingsStore::setCommitListener([&commits](bool committed) { commits.push_back(committed); });
    int persisted = 0;
    engine::FileUtils::getInstance()->setPersistence([&persisted] { ++persisted; });
    SettingsStore* store = SettingsStore::getInstance();
    store->setInt("PLAY_COUNT_KEY", 1);
    EXPECT_TRUE(store->flush());
    {
        // The limit equals the log's present size, so a commit that has to append to it fails. It
        // holds until the end of this block, after which the next flush has room again.
        const FileSizeLimit full(std::filesystem::file_size(file() + "-wal"));
        store->beginTransaction();
        store->setInt("OJISAN_POINT_KEY", 6);
        store->setBool("CHAR_UNLOCKED_KEY_[1]", true);
        EXPECT_FALSE(store->endTransaction());
    }
    store->setInt("PLAY_COUNT_KEY", 2);
    EXPECT_TRUE(store->flush());
    SettingsStore::setCommitListener(nullptr);
    engine::FileUtils::getInstance()->setPersistence(nullptr);
    EXPECT_EQ(commits, (std::vector<bool>{true, false, true}));
    // Two of the three commits went through, and the failed one must not trigger persistence.
    EXPECT_EQ(persisted, 2);
    EXPECT_TRUE(logContains("commit failed"));
    store = reopen();
    EXPECT_EQ(store->getInt("PLAY_COUNT_KEY"), 2);
    // Read after reopening, so the dropped group is shown to be absent from the disk, not merely
    // hidden, and the later commit did not bring it along.
    EXPECT_EQ(store->getInt("OJISAN_POINT_KEY", -1), -1);
    EXPECT_FALSE(store->getBool("CHAR_UNLOCKED_KEY_[1]"));
}
