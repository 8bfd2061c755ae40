#pragma once
// A stand-in browser for tests: a script that notes where its standard streams lead and its
// environment, then writes how many arguments it got and the last one ("2|https://...") into a FIFO the test
// reads. The opener starts it detached, so the test waits on the FIFO for what it received
// rather than on a clock.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

class BrowserCatcher {
public:
    explicit BrowserCatcher(const std::string& name = "browser") {
        fifo_ = folder_.path() + "opened";
        streams_ = folder_.path() + "streams";
        environment_ = folder_.path() + "environment";
        mkfifo(fifo_.c_str(), 0600);
        program_ = folder_.path() + name;
        std::ofstream(program_) << "#!/bin/sh\nstreams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                                << "echo \"$streams\" > '" << streams_ << "'\n"
                                << "env > '" << environment_ << "'\n"
                                << "for last; do :; done\nprintf '%s|%s' \"$#\" \"$last\" > '" << fifo_ << "'\n";
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }

    const std::string& program() const { return program_; }
    const std::string& folder() const { return folder_.path(); }

    // "count|last argument" of the next start; "" when nothing was started (reading gives up
    // after a generous bound, so a test of "nothing opened" should not wait on this).
    std::string received() const {
        const int fd = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        pollfd wait{fd, POLLIN, 0};
        std::string text;
        char buffer[1024];
        while (poll(&wait, 1, 10000) > 0) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
        return text;
    }

    // Where the last start's standard input, output and error led, one a line; complete once
    // received() has answered.
    std::string streams() const {
        std::ifstream in(streams_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The last start's environment, one variable a line; complete once received() has answered.
    std::string environment() const {
        std::ifstream in(environment_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    TempDirectory folder_;
    std::string fifo_;
    std::string streams_;
    std::string environment_;
    std::string program_;
};
