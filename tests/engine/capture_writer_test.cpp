#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/capture_writer.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_directory.h"

namespace {

// Noise does not compress, so its picture is as large as its pixels.
SDL_Surface* noise(unsigned seed) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 generator(seed);
    auto* row = static_cast<uint32_t*>(pixels->pixels);
    for (int i = 0; i < pixels->w * pixels->h; ++i) row[i] = 0xff000000u | (generator() & 0xffffffu);
    return pixels;
}

}  // namespace

// A disk that fills up while a capture is written leaves the last capture whole and says so,
// where a cut-off file would pass for the picture a share or the collection then shows.
TEST(CaptureWriter, AFullDiskKeepsTheLastCaptureAndReportsTheFailure) {
    TempDirectory dir;
    const std::string path = dir.path() + "captureScene.png";
    std::vector<bool> results;
    const auto note = [&results](bool written, const std::string&) { results.push_back(written); };
    engine::CaptureWriter writer;
    writer.write(noise(1), path, note);
    writer.deliver(true);
    const std::string first = fileContents(path);
    ASSERT_GT(first.size(), 10000u);
    engine::clearLogLines();
    {
        const FileSizeLimit full(first.size() / 2);
        writer.write(noise(2), path, note);
        writer.deliver(true);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(fileContents(path) == first) << "the last capture, whole";
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const std::string reason = "Director: cannot write " + path + ": ";
    const auto& lines = engine::logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&reason](const std::string& line) { return line.rfind(reason, 0) == 0; }),
              1);
}
