#pragma once
// Some facts hold once per process: a library, once loaded, stays mapped until the end. A case
// that checks such a fact after an earlier case in the same process has spent it runs again,
// alone, in a new process of this test program, and stands or falls with that run.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

// Whether the library is mapped into this process (by name, or by path), without loading it.
inline bool isMapped(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

inline testing::AssertionResult passesAloneInANewProcess() {
    constexpr const char* kMark = "WIG_TEST_ALONE=1";
    // The new process found the fact spent too: something before any case spends it.
    if (const char* alone = std::getenv("WIG_TEST_ALONE"); alone != nullptr && std::string(alone) == "1")
        return testing::AssertionFailure() << "already spent in a process that ran nothing else";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<char*> arguments{program.data(), filter.data(), nullptr};
    std::vector<std::string> variables{kMark};
    // Its own report file, if the run writes one, stays the parent's.
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("GTEST_OUTPUT=", 0) != 0) variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data());
        error != 0)
        return testing::AssertionFailure() << "cannot start the test program again: " << error;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << filter << " failed alone in a new process (wait status " << status << ")";
}
