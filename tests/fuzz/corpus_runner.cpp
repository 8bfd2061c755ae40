// Runs a fuzz target over the files given (or every file in the folders given) once each, the
// way a regression check replays a corpus without the fuzzing engine. Prints one line per
// folder and exits non-zero only if the target itself fails, which it does by crashing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void runFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path target(argv[i]);
        if (!std::filesystem::exists(target)) {
            std::fprintf(stderr, "%s: no such corpus: %s\n", argv[0], argv[i]);
            return 2;
        }
        int files = 0;
        if (std::filesystem::is_directory(target)) {
            std::vector<std::filesystem::path> paths;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
                if (entry.is_regular_file()) paths.push_back(entry.path());
            }
            std::sort(paths.begin(), paths.end());
            for (const auto& path : paths) {
                runFile(path);
                ++files;
            }
        } else {
            runFile(target);
            files = 1;
        }
        if (files == 0) {
            std::fprintf(stderr, "%s: the corpus %s holds no file\n", argv[0], argv[i]);
            return 2;
        }
        std::printf("%s: %d inputs of %s ran clean\n", argv[0], files, argv[i]);
    }
    return 0;
}
