// One event's progress is one commit. Each event runs in a child process that is killed right
// after the k-th commit it makes, for k = 1, 2, ... until the event completes before the kill;
// whatever the child got to, the store then holds all of the event or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/storage/settings_store.h"
#include "tests/support/result_phase_fixture.h"

namespace {

// The values an event changes, as the store holds them: numbers, and flags as 0 or 1.
using Stored = std::vector<int>;

class ProgressCommitTest : public ResultPhaseFixture {
protected:
    struct Key {
        std::string name;
        bool isFlag;
    };

    // Starts from a store holding `before` and runs the event once per kill instant; every
    // store left behind must read `before` or `after`, and the unkilled run must read `after`.
    void expectWholeOrNothing(const std::vector<Key>& keys, const Stored& before, const Stored& after,
                              const std::function<void()>& event) {
        for (int kill = 1;; ++kill) {
            SCOPED_TRACE("killed after commit " + std::to_string(kill));
            startFrom(keys, before);
            const bool killed = runKilledAfterCommit(kill, event);
            const Stored stored = load(keys);
            if (!killed) {
                EXPECT_EQ(stored, after);
                EXPECT_GT(kill, 1) << "the event made no commit";
                return;
            }
            EXPECT_TRUE(stored == before || stored == after)
                << "a part of the event was kept: " << testing::PrintToString(stored);
        }
    }

    void startFrom(const std::vector<Key>& keys, const Stored& values) {
        engine::SettingsStore::reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(data.path() + "settings.sqlite" + suffix);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].isFlag) {
                DataManager::getInstance()->saveData(keys[i].name.c_str(), values[i] != 0, true);
            } else {
                DataManager::getInstance()->saveData(keys[i].name.c_str(), values[i], true);
            }
        }
        engine::SettingsStore::reset();  // the child opens the file itself
    }

    // True when the child was killed, false when it finished the event first.
    bool runKilledAfterCommit(int kill, const std::function<void()>& event) {
        const pid_t child = fork();
        if (child == 0) {
            int commits = 0;
            engine::SettingsStore::setCommitListener([&](bool) {
                if (++commits == kill) raise(SIGKILL);
            });
            game->loadData();
            event();
            engine::SettingsStore::reset();
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    Stored load(const std::vector<Key>& keys) {
        engine::SettingsStore::reset();
        Stored values;
        for (const Key& key : keys) {
            values.push_back(key.isFlag ? DataManager::getInstance()->loadData(key.name.c_str(), false, true)
                                        : DataManager::getInstance()->loadData(key.name.c_str(), -100, true));
        }
        return values;
    }

    static Key outfit(int i) { return {indexedKey(OUTFIT_UNLOCKED_KEY, i), true}; }
    static Key character(int c) { return {indexedKey(CHAR_UNLOCKED_KEY, c), true}; }
};

}  // namespace

TEST_F(ProgressCommitTest, AFirstClearKeepsItsRecordPointAndPlayCountTogether) {
    expectWholeOrNothing({{STAGE_CELAR_RECORD_KEY, false}, {OJISAN_POINT_KEY, false}, {PLAY_COUNT_KEY, false}},
                         {2, 5, 3}, {3, 6, 4}, [this] { decidedStage(3, true); });
}

TEST_F(ProgressCommitTest, AnOutfitIsKeptOnlyWithTheCharacterItUnlocks) {
    expectWholeOrNothing({{OJISAN_POINT_KEY, false}, outfit(1), character(1)}, {2, 0, 0}, {2, 1, 1},
                         [this] { game->checkUnlockOutfit(); });
}

// Twelve points and the rating reward's three reach outfit 2: flag, points and outfit go together.
TEST_F(ProgressCommitTest, TheRatingRewardsFlagIsKeptOnlyWithItsPointsAndWhatTheyUnlock) {
    expectWholeOrNothing({{STAGE_CELAR_RECORD_KEY, false}, {OJISAN_POINT_KEY, false}, outfit(1), outfit(2),
                          {HAS_RATE_KEY, true}, {HAS_GOT_RATE_REWARD, true}},
                         {5, 12, 1, 0, 1, 0}, {5, 15, 1, 1, 1, 1}, [this] {
                             decidedStage(3, true);
                             seconds(2.5f);
                         });
}

TEST_F(ProgressCommitTest, ACharacterWhoseFirstOutfitWasKeptAloneIsUnlockedOnLoad) {
    DataManager::getInstance()->saveData(indexedKey(OUTFIT_UNLOCKED_KEY, 4).c_str(), true, true);
    game->loadData();
    EXPECT_TRUE(game->charUnlocked[2]);
    EXPECT_FALSE(game->charUnlocked[1]);
    EXPECT_TRUE(DataManager::getInstance()->loadData(indexedKey(CHAR_UNLOCKED_KEY, 2).c_str(), false, true));
    EXPECT_TRUE(logged("Game: outfit 4 was kept without its character; unlocking character 2"));
}
