// The workers' scratch folders go with the workers, whether their owner ends normally or is
// killed before it can tidy up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "autoplay/SimulationWorkers.h"
#include "tests/support/simulation_environment.h"
#include "tests/support/temp_directory.h"

namespace {

int countWorkerFolders(const std::string& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("wig-worker-")) ++count;
    return count;
}

// The temporary directory of this process, for as long as the object lives.
class TemporaryDirectoryOverride {
public:
    explicit TemporaryDirectoryOverride(const std::string& dir) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TemporaryDirectoryOverride() {
        if (old_.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

}  // namespace

TEST(SimulationWorkers, LeaveNoScratchFolderWhenTheirOwnerEndsOrIsKilled) {
    TempDirectory temporary;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "owner killed" : "owner ends");
        // Every process that holds the write end keeps the pipe open: the owner and, as its
        // children, the workers. The end of the pipe is the end of all of them.
        int alive[2];
        ASSERT_EQ(pipe(alive), 0);
        const pid_t owner = fork();
        ASSERT_GE(owner, 0);
        if (owner == 0) {
            close(alive[0]);
            bool answered = false;
            {
                TemporaryDirectoryOverride inTemporary(temporary.path());
                SimulationEnvironment environment;
                SimulationWorkers workers(2);
                // An answer means the workers are running, each with its scratch folder.
                answered = !workers.survey({.stage = 1}).freeFallPath.empty();
                if (killed) raise(SIGKILL);
            }
            _exit(answered ? 0 : 1);
        }
        close(alive[1]);
        char byte;
        while (read(alive[0], &byte, 1) > 0) {
        }
        close(alive[0]);
        int status = 0;
        waitpid(owner, &status, 0);
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(countWorkerFolders(temporary.path()), 0);
    }
}
