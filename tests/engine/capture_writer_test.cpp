#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include <memory>

#include "engine/app/headless_harness.h"
#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/render/texture.h"
#include "engine/scene/capture_writer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_directory.h"

namespace {

// Noise does not compress, so its picture is as large as its pixels.
SDL_Surface* fillWithNoise(SDL_Surface* pixels, unsigned seed) {
    std::mt19937 generator(seed);
    auto* row = static_cast<uint32_t*>(pixels->pixels);
    for (int i = 0; i < pixels->w * pixels->h; ++i) row[i] = 0xff000000u | (generator() & 0xffffffu);
    return pixels;
}

SDL_Surface* noise(unsigned seed) {
    return fillWithNoise(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), seed);
}

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The ARGB8888 pixels of a PNG file, null when it cannot be read.
Pixels pictureIn(const std::string& path) {
    const Pixels png(IMG_Load(path.c_str()), &SDL_FreeSurface);
    return Pixels(png ? SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, &SDL_FreeSurface);
}

// The rows in which two pictures of one size differ.
int differingRows(const SDL_Surface& one, const SDL_Surface& other) {
    int differing = 0;
    for (int y = 0; y < one.h; ++y)
        differing += std::memcmp(static_cast<const uint8_t*>(one.pixels) + y * one.pitch,
                                 static_cast<const uint8_t*>(other.pixels) + y * other.pitch, size_t(one.w) * 4) != 0;
    return differing;
}

}  // namespace

// The PNG a capture writes holds the frame's pixels exactly, every channel and the alpha as
// drawn, in the same bytes as encoding the frame read through SDL's own conversion: in frame
// after frame, the worker perhaps still writing the last.
TEST(CaptureWriter, EachCaptureIsItsFrameExactly) {
    TempDirectory dir;
    engine::HeadlessHarness harness({.screen = engine::Size(96, 144)});
    auto* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({40, 90, 200, 255}));
    // See-through noise, enlarged and turned, over the colour: every channel varies.
    SDL_Surface* picture = noise(7);
    std::mt19937 generator(8);
    auto* pixels = static_cast<uint32_t*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i) pixels[i] = (pixels[i] & 0xffffffu) | (generator() & 0xff) << 24;
    auto* sprite = engine::Sprite::createWithSpriteFrame({std::make_shared<engine::Texture>(picture), engine::Rect(0, 0, 64, 64)});
    sprite->setScale(5);
    scene->addChild(sprite);
    harness.runScene(scene);
    constexpr int kCaptures = 3;
    std::vector<std::string> expected;
    std::vector<Pixels> frames;
    for (int i = 0; i < kCaptures; ++i) {
        sprite->setPosition(300 + 10 * i, 400 + 20 * i);
        sprite->setRotation(17.0f * i);
        harness.director().captureScreen(nullptr, dir.path() + "capture" + std::to_string(i) + ".png");
        harness.step();
        frames.emplace_back(harness.director().getRenderView()->readPixels(), &SDL_FreeSurface);
        const Pixels converted(harness.director().getRenderView()->readPixels(SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
        std::string bytes, error;
        ASSERT_TRUE(engine::encodePng(*converted, bytes, error)) << error;
        expected.push_back(bytes);
    }
    harness.director().finishCaptures();
    for (int i = 0; i < kCaptures; ++i) {
        const std::string path = dir.path() + "capture" + std::to_string(i) + ".png";
        EXPECT_TRUE(fileContents(path) == expected[size_t(i)]) << "capture " << i << ": the same PNG bytes";
        const Pixels written = pictureIn(path);
        ASSERT_TRUE(written) << i;
        const SDL_Surface& frame = *frames[size_t(i)];
        ASSERT_EQ(written->w, frame.w);
        ASSERT_EQ(written->h, frame.h);
        EXPECT_EQ(differingRows(*written, frame), 0) << "capture " << i << ": rows unlike the frame";
        if (i > 0) {
            EXPECT_NE(expected[size_t(i)], expected[size_t(i - 1)]) << "the frames differ";
        }
    }
}

// The buffer kept from a written capture goes to one capture at a time: two taken before
// either is written are two, and each file holds its own pixels.
TEST(CaptureWriter, AKeptFrameBufferServesOneCaptureAtATime) {
    TempDirectory dir;
    engine::CaptureWriter writer;
    writer.write(fillWithNoise(writer.frameBuffer(64, 64), 1), dir.path() + "first.png", nullptr);
    writer.deliver(true);
    SDL_Surface* one = fillWithNoise(writer.frameBuffer(64, 64), 2);
    SDL_Surface* other = fillWithNoise(writer.frameBuffer(64, 64), 3);
    ASSERT_NE(one, other);
    writer.write(one, dir.path() + "one.png", nullptr);
    writer.write(other, dir.path() + "other.png", nullptr);
    writer.deliver(true);
    for (const auto& [name, seed] : {std::pair{"one.png", 2u}, {"other.png", 3u}}) {
        const Pixels written = pictureIn(dir.path() + name);
        ASSERT_TRUE(written) << name;
        const Pixels expected(noise(seed), &SDL_FreeSurface);
        EXPECT_EQ(differingRows(*written, *expected), 0) << name;
    }
}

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
