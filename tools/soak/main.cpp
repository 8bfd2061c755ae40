// Kills a headless autoplay again and again on one data directory and checks, after every kill,
// that all the progress the journal reported as saved is in the store and that the store is sound:
//   build/tools/soak [--kills N] [--max-delay SECONDS] [--seed N]
// Two chains run side by side, each on its own data directory: N kills at random instants, and
// N kills at the store's commits (half just before a write to its log, a commit cut in the
// middle; half just after the log's sync, a commit kept that the game has not reported yet).
// Prints the figures and exits non-zero when a value was lost or a store damaged.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/GameContent.h"
#include "app/StoredKeys.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

struct Options {
    int kills = 200;
    double maxDelaySeconds = 8;
    unsigned seed = std::random_device{}();
};

// What the journals of the chain's runs so far reported as saved. Progress only grows, so the
// store must hold at least this after every kill.
struct Reported {
    int points = 0;
    int record = 0;
    int plays = 0;
    std::set<int> outfits;
};

struct Figures {
    int kills = 0;
    int checked = 0;
    int lost = 0;
    int damaged = 0;
};

enum class KillAt { RandomInstant, BeforeLogWrite, AfterLogSync };

const char* describe(KillAt at) {
    switch (at) {
        case KillAt::RandomInstant: return "a random instant";
        case KillAt::BeforeLogWrite: return "a log write";
        case KillAt::AfterLogSync: return "a log sync";
    }
    return "";
}

// The store is read through the game's own loads; one chain at a time, as the store is one.
std::mutex storeLock;

class Chain {
public:
    Chain(std::string name, const fs::path& work, bool atCommits, unsigned seed)
        : name_(std::move(name)), atCommits_(atCommits), random_(seed), folder_(work / name_) {
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "tmp");
    }

    void run(const Options& options, const std::string& game, const std::string& killSwitch) {
        for (int kill = 0; kill < options.kills; ++kill) {
            const KillAt at = !atCommits_ ? KillAt::RandomInstant
                                          : (kill % 2 == 0 ? KillAt::BeforeLogWrite : KillAt::AfterLogSync);
            if (!playUntilKilled(at, options, game, killSwitch)) continue;
            ++figures_.kills;
            if (at == KillAt::BeforeLogWrite) ++killsBeforeWrite_;
            if (at == KillAt::AfterLogSync) ++killsAfterSync_;
            readJournal();
            check(kill, at);
            if (figures_.kills % 25 == 0) {
                std::printf("soak: %s: %d kills so far, %d values lost\n", name_.c_str(), figures_.kills,
                            figures_.lost);
                std::fflush(stdout);
            }
        }
    }

    void report() const {
        std::printf("soak: %s: %d kills", name_.c_str(), figures_.kills);
        if (atCommits_) std::printf(" (%d before a log write, %d after a log sync)", killsBeforeWrite_, killsAfterSync_);
        std::printf("; %d values checked, %d lost, %d stores damaged; reached record %d, %d points, %d plays, "
                    "%zu outfits\n",
                    figures_.checked, figures_.lost, figures_.damaged, reported_.record, reported_.points,
                    reported_.plays, reported_.outfits.size());
    }

    const Figures& figures() const { return figures_; }

private:
    fs::path dataDirectory() const { return folder_ / "data"; }
    fs::path journal() const { return folder_ / "journal.jsonl"; }

    // One run of the game, ended by a kill; false when it ended some other way.
    bool playUntilKilled(KillAt at, const Options& options, const std::string& game, const std::string& killSwitch) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
        environment.push_back("TMPDIR=" + (folder_ / "tmp").string());
        if (at != KillAt::RandomInstant) {
            // Within the first few commits of a run: the title's, the first play's, an unlock's.
            std::uniform_int_distribution<int> writes(1, 60);
            std::uniform_int_distribution<int> syncs(1, 8);
            environment.push_back("LD_PRELOAD=" + killSwitch);
            environment.push_back(at == KillAt::BeforeLogWrite
                                      ? "WIG_SOAK_KILL_AT=write " + std::to_string(writes(random_))
                                      : "WIG_SOAK_KILL_AT=sync " + std::to_string(syncs(random_)));
        }
        const std::vector<std::string> arguments = {game,          "--headless",
                                                    "--autoplay",  "--seconds",
                                                    "100000",      "--data-dir",
                                                    dataDirectory().string(), "--journal",
                                                    journal().string()};
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const std::string output = (folder_ / "game.log").string();
        // A run killed before it opens its journal must not leave the last run's lines to count.
        fs::remove(journal());

        const pid_t child = fork();
        if (child == 0) {
            // Its own process group, so that its simulation workers go with it. Only calls that
            // are safe between fork and exec in a program with threads.
            setpgid(0, 0);
            const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        setpgid(child, child);
        int status = 0;
        if (at == KillAt::RandomInstant) {
            std::uniform_real_distribution<double> delay(0, options.maxDelaySeconds);
            std::this_thread::sleep_for(std::chrono::duration<double>(delay(random_)));
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
        } else {
            // The kill switch fires inside the game; a run that never reaches its commit is
            // ended here and not counted.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (waitpid(child, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(-child, SIGKILL);
                    waitpid(child, &status, 0);
                    std::printf("soak: %s: a run reached no commit to kill at\n", name_.c_str());
                    kill(-child, SIGKILL);
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        kill(-child, SIGKILL);  // the workers the game left behind
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::printf("soak: %s: the game ended without the kill (status %d); see %s\n", name_.c_str(), status,
                        output.c_str());
            return false;
        }
        return true;
    }

    // Every point, result and unlock line the run wrote, as saved (lines marked unsaved were not).
    void readJournal() {
        std::ifstream in(journal());
        for (std::string text; std::getline(in, text);) {
            const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
            // A line the kill cut short does not parse; an "unsaved" one was not kept.
            if (!line.is_object() || line.contains("unsaved")) continue;
            const std::string event = line.value("event", "");
            if (event == "point") reported_.points = std::max(reported_.points, line.value("total", 0));
            if (event == "result") {
                ++reported_.plays;
                if (line.value("won", false)) reported_.record = std::max(reported_.record, line.value("stage", 0));
            }
            if (event == "unlock") reported_.outfits.insert(line.value("outfit", -1));
        }
    }

    void expect(bool held, int kill, KillAt at, const std::string& what) {
        ++figures_.checked;
        if (held) return;
        ++figures_.lost;
        std::printf("soak: %s: kill %d at %s lost %s\n", name_.c_str(), kill + 1, describe(at), what.c_str());
    }

    void check(int kill, KillAt at) {
        const std::lock_guard<std::mutex> oneStoreAtATime(storeLock);
        const fs::path store = dataDirectory() / "settings.sqlite";
        if (!fs::exists(store)) return;  // killed before the first save
        if (!isSound(store)) {
            ++figures_.damaged;
            std::printf("soak: %s: kill %d at %s left the store damaged\n", name_.c_str(), kill + 1, describe(at));
        }
        engine::FileUtils::getInstance()->setWritablePath(dataDirectory().string());
        engine::SettingsStore::reset();
        if (engine::SettingsStore::getInstance()->getCondition() != engine::SettingsStore::Condition::Sound) {
            ++figures_.damaged;
            std::printf("soak: %s: kill %d at %s: the store did not open sound\n", name_.c_str(), kill + 1,
                        describe(at));
        }
        DataManager& data = *DataManager::getInstance();
        const int points = data.loadData(OJISAN_POINT_KEY, 0, true);
        expect(points >= reported_.points, kill, at,
               "points: " + std::to_string(reported_.points) + " reported, " + std::to_string(points) + " kept");
        const int record = data.loadData(STAGE_CELAR_RECORD_KEY, 0, true);
        expect(record >= reported_.record, kill, at,
               "record: " + std::to_string(reported_.record) + " reported, " + std::to_string(record) + " kept");
        const int plays = data.loadData(PLAY_COUNT_KEY, 0, true);
        expect(plays >= reported_.plays, kill, at,
               "plays: " + std::to_string(reported_.plays) + " reported, " + std::to_string(plays) + " kept");
        for (const int outfit : reported_.outfits) {
            expect(data.loadData(indexedKey(OUTFIT_UNLOCKED_KEY, outfit).c_str(), false, true), kill, at,
                   "outfit " + std::to_string(outfit));
            for (const int character : {1, 2}) {
                const int first = character == 1 ? OJISAN_01_OUTFIT[0] : OJISAN_02_OUTFIT[0];
                if (outfit != first) continue;
                expect(data.loadData(indexedKey(CHAR_UNLOCKED_KEY, character).c_str(), false, true), kill, at,
                       "character " + std::to_string(character));
            }
        }
        engine::SettingsStore::reset();
        for (const auto& entry : fs::directory_iterator(dataDirectory())) {
            if (entry.path().filename().string().find(".broken") != std::string::npos) {
                ++figures_.damaged;
                std::printf("soak: %s: kill %d at %s: a damaged store was set aside (%s)\n", name_.c_str(),
                            kill + 1, describe(at), entry.path().c_str());
                fs::remove(entry.path());
            }
        }
    }

    // SQLite's full check of every page and index.
    static bool isSound(const fs::path& store) {
        sqlite3* db = nullptr;
        bool sound = false;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                sqlite3_step(check) == SQLITE_ROW) {
                sound = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            }
            sqlite3_finalize(check);
        }
        sqlite3_close(db);
        return sound;
    }

    std::string name_;
    bool atCommits_;
    std::mt19937 random_;
    fs::path folder_;
    Reported reported_;
    Figures figures_;
    int killsBeforeWrite_ = 0;
    int killsAfterSync_ = 0;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--kills") {
            options.kills = std::atoi(value);
        } else if (option == "--max-delay") {
            options.maxDelaySeconds = std::atof(value);
        } else if (option == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        } else {
            return false;
        }
    }
    return options.kills > 0 && options.maxDelaySeconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak [--kills N] [--max-delay SECONDS] [--seed N]\n");
        return 2;
    }
    const fs::path tools = fs::canonical("/proc/self/exe").parent_path();
    const std::string game = (tools.parent_path() / "catch_the_wig").string();
    const std::string killSwitch = (tools / "libsoak_kill_switch.so").string();
    for (const std::string& needed : {game, killSwitch}) {
        if (!fs::exists(needed)) {
            std::fprintf(stderr, "soak: %s is missing; build first (./test builds everything)\n", needed.c_str());
            return 1;
        }
    }
    engine::setLogToStderr(false);
    std::string pattern = (fs::temp_directory_path() / "wig-soak-XXXXXX").string();
    const fs::path work = mkdtemp(pattern.data());
    std::printf("soak: %d kills at random instants (up to %.1f s into a run) and %d at commits, seed %u, in %s\n",
                options.kills, options.maxDelaySeconds, options.kills, options.seed, work.c_str());
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    Chain random("random instants", work, false, options.seed);
    Chain commits("at commits", work, true, options.seed + 1);
    std::thread randomChain([&] { random.run(options, game, killSwitch); });
    commits.run(options, game, killSwitch);
    randomChain.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    random.report();
    commits.report();
    Figures total;
    for (const Chain* chain : {&random, &commits}) {
        total.kills += chain->figures().kills;
        total.checked += chain->figures().checked;
        total.lost += chain->figures().lost;
        total.damaged += chain->figures().damaged;
    }
    std::printf("soak: %d kills, %d values checked, %d values lost, %d stores damaged, %.0f s\n", total.kills,
                total.checked, total.lost, total.damaged, seconds);
    fs::remove_all(work);
    return total.lost == 0 && total.damaged == 0 ? 0 : 1;
}
