/*
 * Hands fuzz bytes to code that reads files: each input overwrites the file of the same name in
 * one scratch folder, which is removed at normal exit. Failing to make the folder or open the file
 * aborts the run.
 */
#include "fuzz_input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

const std::string& fuzzScratchDirectory() {
    static const std::string directory = [] {
        // Memory-backed when the machine has it: a fuzzer writes millions of inputs.
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/wig-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: cannot make a scratch folder");
            std::abort();
        }
        // Static so the captureless exit handler can name it, and built before the handler is
        // registered, so it is destroyed after it.
        static const std::string made = pattern;
        std::atexit([] { std::filesystem::remove_all(made); });
        return pattern;
    }();
    return directory;
}

std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = fuzzScratchDirectory() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror("fuzz: cannot write the input");
        std::abort();
    }
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
