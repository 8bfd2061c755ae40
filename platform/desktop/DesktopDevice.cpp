#include "desktop/DesktopDevice.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/base/log.h"

namespace {

// A program's full path from PATH (or the name itself when it holds a '/'), found before
// forking: only exec and _exit run in the child.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    const std::string directories = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        const size_t end = std::min(directories.find(':', start), directories.size());
        const std::string directory = directories.substr(start, end - start);
        if (!directory.empty()) {
            const std::string candidate = directory + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

// Starts the program detached (a middle child exits at once, so nothing is left to reap) and
// learns whether exec worked through a close-on-exec pipe: end of file means it did.
bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Made before the fork: a child of a program with threads may only exec.
    std::vector<char*> envp;
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t middle = fork();
    if (middle < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (middle == 0) {
        if (fork() == 0) {
            setsid();
            // A browser talks on its terminal; the game's own lines stay the only ones there.
            if (const int nowhere = open("/dev/null", O_RDWR); nowhere >= 0) {
                for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere, stream);
                if (nowhere > STDERR_FILENO) close(nowhere);
            }
            execve(program.c_str(), argv.data(), envp.data());
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == 0;
}

}  // namespace

DesktopDevice::DesktopDevice(std::vector<std::string> browserCommand, bool headless)
    : browserCommand_(std::move(browserCommand)), headless_(headless) {}

void DesktopDevice::configure(std::vector<std::string> browserCommand, bool headless) {
    browserCommand_ = std::move(browserCommand);
    headless_ = headless;
}

bool DesktopDevice::openURL(const std::string& url) {
    if (browserCommand_.empty() && headless_) {
        engine::log("DesktopDevice: %s not opened: no window and no browser command", url.c_str());
        return false;
    }
    const std::string name = browserCommand_.empty() ? "xdg-open" : browserCommand_.front();
    const std::string program = findProgram(name);
    std::vector<std::string> arguments;
    if (!browserCommand_.empty()) arguments.assign(browserCommand_.begin() + 1, browserCommand_.end());
    arguments.push_back(url);
    if (program.empty() || !spawnDetached(program, arguments, startEnvironment_)) {
        engine::log("DesktopDevice: %s not opened: cannot start %s", url.c_str(), name.c_str());
        return false;
    }
    if (afterOpening_) afterOpening_();
    return true;
}

std::vector<std::string> DesktopDevice::environmentNow() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    return variables;
}

std::string DesktopDevice::userDataDirectory() {
    const auto absoluteFolder = [](const char* path) {
        return path != nullptr && path[0] == '/' ? std::string(path) + (std::string(path).ends_with('/') ? "" : "/")
                                                 : std::string();
    };
    if (std::string dataHome = absoluteFolder(std::getenv("XDG_DATA_HOME")); !dataHome.empty()) return dataHome;
    if (std::string home = absoluteFolder(std::getenv("HOME")); !home.empty()) return home + ".local/share/";
    return "";
}
