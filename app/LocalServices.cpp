/*
 * Runs a server as a child process for as long as the object lives. start gives it one pipe as
 * input and another as output, reads the endpoints it prints and points Configuration at them. The
 * input pipe then stays open, and closing it in the destructor is the signal to stop.
 */
#include "LocalServices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "GameEngine/Configuration.h"

extern char** environ;

namespace {

// How long the server may take to report its ports; it binds them at once.
constexpr int STARTUP_MILLISECONDS = 10000;

// The lines "NAME URL" the server prints, up to "ready"; false when it ends or says nothing
// in time.
bool readEndpoints(int fd, std::map<std::string, std::string>& endpoints) {
    // Keeps an unfinished line between reads: "log" may arrive first and "in URL" with the next
    // read.
    std::string pending;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The limit applies to each wait, so it restarts whenever output arrives.
        if (::poll(&ready, 1, STARTUP_MILLISECONDS) <= 0) return false;
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero means the output was closed, as when the server exits.
        if (got <= 0) return false;
        pending.append(buffer, size_t(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "ready") return true;
            // Splits at the first space; a line without one is skipped, and a repeated name keeps
            // its last value.
            if (const size_t space = line.find(' '); space != std::string::npos)
                endpoints[line.substr(0, space)] = line.substr(space + 1);
        }
    }
}

}  // namespace

bool LocalServices::start(const std::string& serverProgram, const std::string& scenario, std::string& error) {
    int toServer[2], fromServer[2];
    // Close-on-exec leaves the child only the ends duplicated below. If it inherited the write end
    // of its own input, it would never see that input close.
    if (::pipe2(toServer, O_CLOEXEC) != 0 || ::pipe2(fromServer, O_CLOEXEC) != 0) {
        error = std::string("cannot make pipes: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], STDOUT_FILENO);

    // The pairs travel in the child's environment, which only this user can read, never in
    // its arguments, which anyone can list.
    const Configuration& configuration = Configuration::get();
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    variables.push_back("WIG_AD_CREDENTIALS=" + configuration.adServerCredentials);
    variables.push_back("WIG_TIME_CREDENTIALS=" + configuration.timeServerCredentials);
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    std::string program = serverProgram, scenarioArgument = scenario, flag = "--stop-on-stdin-eof";
    char* arguments[] = {program.data(), scenarioArgument.data(), flag.data(), nullptr};
    // Returns the error number itself, which is why strerror gets spawned and not errno.
    const int spawned = posix_spawn(&child_, program.c_str(), &actions, nullptr, arguments, environment.data());
    // The parent must drop its copy of the output's write end, or a server that died would never
    // show as end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toServer[0]);
    ::close(fromServer[1]);
    input_ = toServer[1];
    if (spawned != 0) {
        // Tells the destructor there is no process to wait for.
        child_ = -1;
        ::close(fromServer[0]);
        error = "cannot start " + program + ": " + std::strerror(spawned);
        return false;
    }
    std::map<std::string, std::string> endpoints;
    const bool reported = readEndpoints(fromServer[0], endpoints);
    ::close(fromServer[0]);
    if (!reported || !endpoints.count("login") || !endpoints.count("time")) {
        error = program + " did not report its endpoints";
        // The child may still be running here; the destructor ends it because serving_ is still
        // false.
        return false;
    }
    Configuration::redirectServers(endpoints["login"], endpoints["time"]);
    serving_ = true;
    return true;
}

LocalServices::~LocalServices() {
    // Must come before the wait: the server stops when its input ends, so waiting first could
    // block for good.
    if (input_ >= 0) ::close(input_);
    if (child_ > 0) {
        // A server that never reported may not be reading its input yet.
        if (!serving_) ::kill(child_, SIGTERM);
        // Collects the exit status so that no zombie process remains.
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
}
