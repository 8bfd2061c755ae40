#pragma once
// Runs the built game as a user would, with its data directory in a test's folder, and keeps
// its exit status and what it wrote to stderr.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_directory.h"

struct GameRun {
    int status;
    std::string stderrText;
};

// environment: assignments put before the command, as a shell takes them.
inline GameRun runGame(const TempDirectory& dir, const std::string& arguments, const std::string& environment = "") {
    const std::string errors = dir.path() + "stderr.txt";
    const std::string command = environment + " " + std::string(WIG_BINARY_DIR) + "/catch_the_wig --data-dir " +
                                dir.path() + "data " + arguments + " 2>" + errors + " >/dev/null";
    const int raw = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}
