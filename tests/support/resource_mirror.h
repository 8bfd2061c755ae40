#pragma once
// The game's assets as a test may damage them: a fresh folder in which every shipped file is a
// link to the original, until the test writes its own version of it. Removed with the test.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

class ResourceMirror {
public:
    explicit ResourceMirror(const std::string& shipped = WIG_RESOURCES_DIR) : shipped_(shipped) {
        namespace fs = std::filesystem;
        fs::create_directories(root());
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path copy = root() + entry.path().lexically_relative(shipped).string();
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
    }

    // Ends with '/'.
    std::string root() const { return dir_.path() + "resources/"; }
    std::string shipped(const std::string& name) const {
        std::ifstream in(shipped_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Puts contents in place of the shipped file.
    void write(const std::string& name, const std::string& contents) const {
        // The link goes, not what it points to.
        std::filesystem::remove(root() + name);
        std::ofstream(root() + name, std::ios::binary) << contents;
    }
    // Every shipped file whose name ends so gets these contents instead.
    void writeEvery(const std::string& ending, const std::string& contents) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root()))
            if (entry.is_symlink() && entry.path().string().ends_with(ending))
                // Lexically: the links must not be followed to the shipped files.
                names.push_back(entry.path().lexically_relative(root()).string());
        for (const std::string& name : names) write(name, contents);
    }

private:
    TempDirectory dir_;
    std::string shipped_;
};
