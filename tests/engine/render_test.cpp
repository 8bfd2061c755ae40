#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/software_quad.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout.h"
#include "tests/support/captured_frame.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {
// A picture whose left half is one colour and right half another.
SpriteFrame twoColourPicture(int w, int h, uint32_t left, uint32_t right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect half{0, 0, w / 2, h};
    SDL_FillRect(s, &half, left);
    half.x = w / 2;
    SDL_FillRect(s, &half, right);
    return {std::make_shared<Texture>(s), Rect(0, 0, float(w), float(h))};
}

uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] | 0xff000000;
}

constexpr uint32_t RED = 0xffff0000, GREEN = 0xff00ff00, BLUE = 0xff0000ff, WHITE = 0xffffffff;
}  // namespace

TEST(Render, CaptureShowsDrawOrderFlipAndFadesAsPng) {
    TempDirectory dir;
    // 64x96 pixels for 640x960 units: one pixel is ten units.
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    auto* top = Sprite::createWithSpriteFrame(twoColourPicture(200, 200, BLUE, BLUE));
    top->setPosition(320, 480);
    scene->addChild(top, 2);
    auto* under = Sprite::createWithSpriteFrame(twoColourPicture(400, 400, WHITE, WHITE));
    under->setPosition(320, 480);
    scene->addChild(under, 1);  // added later but lower z: drawn below
    auto* flipped = Sprite::createWithSpriteFrame(twoColourPicture(200, 100, GREEN, BLUE));
    flipped->setAnchorPoint(Vec2());
    flipped->setFlippedX(true);
    scene->addChild(flipped, 3);  // bottom-left corner: blue on the left once flipped
    auto* faded = Sprite::createWithSpriteFrame(twoColourPicture(100, 100, GREEN, GREEN));
    faded->setPosition(600, 920);
    faded->setOpacity(0);
    scene->addChild(faded);
    harness.runScene(scene);
    harness.step();

    ASSERT_TRUE(harness.capture(dir.path() + "frame.png"));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(
        IMG_Load((dir.path() + "frame.png").c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(png);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    ASSERT_EQ(argb->w, 64);
    ASSERT_EQ(argb->h, 96);
    EXPECT_EQ(pixelAt(argb.get(), 32, 48), BLUE) << "z 2 over z 1";
    EXPECT_EQ(pixelAt(argb.get(), 32 - 15, 48), WHITE);
    EXPECT_EQ(pixelAt(argb.get(), 2, 2), RED) << "y up: the top row is the screen's top";
    EXPECT_EQ(pixelAt(argb.get(), 60, 3), RED) << "opacity 0 draws nothing";
    EXPECT_EQ(pixelAt(argb.get(), 3, 93), BLUE) << "flipped: right half now on the left";
    EXPECT_EQ(pixelAt(argb.get(), 17, 93), GREEN);
}

// A picture that is missing or damaged is a gap on screen: the node is there, draws nothing,
// and the frame around it is drawn as usual.
TEST(Render, PictureThatCannotBeLoadedIsAGap) {
    TempDirectory dir;
    std::ofstream(dir.path() + "damaged.png") << "not a picture";
    HeadlessHarness harness({.screen = Size(64, 96)});
    setLogToStderr(false);
    clearLogLines();
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    for (const std::string name : {"missing.png", "damaged.png"}) {
        Sprite* gap = Sprite::create(dir.path() + name);
        ASSERT_NE(gap, nullptr) << name;
        EXPECT_EQ(gap->getContentSize(), Size()) << name;
        gap->setPosition(320, 480);
        gap->setScale(10);
        scene->addChild(gap);
    }
    EXPECT_EQ(logLines().size(), 2u) << "one line for each picture";
    harness.runScene(scene);
    harness.step();
    const CapturedFrame frame(harness, dir.path() + "frame.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.at(32, 48), RED);
    setLogToStderr(true);
}

TEST(Render, CaptureFailsWithoutRendering) {
    TempDirectory dir;
    HeadlessHarness harness({.render = false});
    harness.runScene(Scene::create());
    EXPECT_FALSE(harness.capture(dir.path() + "none.png"));
}

TEST(Render, PoliciesDecideTheVisibleSize) {
    struct Case {
        Size screen;
        ResolutionPolicy policy;
        Size visible;
    };
    const Case cases[] = {
        {{1080, 1920}, ResolutionPolicy::FIXED_WIDTH, {640, 1137.7778f}},
        {{1080, 2400}, ResolutionPolicy::FIXED_WIDTH, {640, 1422.2222f}},
        {{1536, 2048}, ResolutionPolicy::FIXED_HEIGHT, {720, 960}},
        {{1536, 2048}, ResolutionPolicy::FIXED_WIDTH, {640, 853.3333f}},
    };
    for (const Case& c : cases) {
        HeadlessHarness harness({.screen = c.screen, .policy = c.policy, .render = false});
        const Size visible = harness.director().getVisibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 1e-3) << c.screen.width << "x" << c.screen.height;
        if (c.policy == ResolutionPolicy::FIXED_HEIGHT) {
            EXPECT_EQ(visible.width, c.visible.width);
        }
        EXPECT_NEAR(visible.height, c.visible.height, 1e-3) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(harness.director().getVisibleOrigin(), Vec2());
    }
}

TEST(Render, StatisticsOverlayDrawsInTheBottomLeftCorner) {
    HeadlessHarness harness({.screen = Size(320, 480)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    harness.runScene(scene);
    Renderer* renderer = harness.director().getRenderView()->getRenderer();
    auto cornerPixel = [&] {
        harness.step();
        SDL_Surface* frame = harness.director().getRenderView()->readPixels();
        const uint32_t pixel = pixelAt(frame, 1, frame->h - 2);
        SDL_FreeSurface(frame);
        return pixel;
    };
    EXPECT_EQ(cornerPixel(), RED);
    const size_t drawsWithout = renderer->getDrawCount();
    harness.director().setDisplayStats(true);
    EXPECT_NE(cornerPixel(), RED);
    EXPECT_EQ(renderer->getDrawCount(), drawsWithout + 2) << "backdrop and text";
}

TEST(Render, LargeTurnedPicturesDrawWhole) {
    // Big textured triangles are where the software renderer's filler breaks; a full-screen
    // picture turned slightly is the case a rotating stage background makes.
    HeadlessHarness harness;
    auto* scene = Scene::create();
    auto* big = Sprite::createWithSpriteFrame(twoColourPicture(700, 1000, GREEN, BLUE));
    big->setPosition(320, 568);
    big->setRotation(30);
    scene->addChild(big);
    harness.runScene(scene);
    harness.step();
    SDL_Surface* frame = harness.director().getRenderView()->readPixels();
    ASSERT_NE(frame, nullptr);
    // Left of the centre line lies the green half, right of it the blue one; corners stay black.
    EXPECT_EQ(pixelAt(frame, 540 - 100, 960), GREEN);
    EXPECT_EQ(pixelAt(frame, 540 + 100, 960), BLUE);
    EXPECT_EQ(pixelAt(frame, 2, 2), 0xff000000);
    SDL_FreeSurface(frame);
}

TEST(Render, QuarterTurnedPicturesAreTurned) {
    // A quarter turn makes an upright rectangle on screen whose picture still has to turn.
    HeadlessHarness harness({.screen = Size(640, 960)});
    auto* scene = Scene::create();
    for (float rotation : {90.0f, -90.0f}) {
        auto* arrow = Sprite::createWithSpriteFrame(twoColourPicture(200, 100, GREEN, BLUE));
        arrow->setPosition(rotation > 0 ? 160 : 480, 480);
        arrow->setRotation(rotation);
        scene->addChild(arrow);
    }
    harness.runScene(scene);
    harness.step();
    SDL_Surface* frame = harness.director().getRenderView()->readPixels();
    ASSERT_NE(frame, nullptr);
    // Turned clockwise, the picture's left (green) is on top; turned back, at the bottom.
    EXPECT_EQ(pixelAt(frame, 160, 480 - 50), GREEN);
    EXPECT_EQ(pixelAt(frame, 160, 480 + 50), BLUE);
    EXPECT_EQ(pixelAt(frame, 480, 480 - 50), BLUE);
    EXPECT_EQ(pixelAt(frame, 480, 480 + 50), GREEN);
    SDL_FreeSurface(frame);
}

TEST(Render, OneColourPicturesFillWithTheirColourTintAndOpacity) {
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    auto* stretched = Sprite::createWithSpriteFrame(twoColourPicture(2, 1, WHITE, WHITE));
    stretched->setScale(320, 960);
    stretched->setPosition(320, 480);
    stretched->setColor({255, 0, 0});
    stretched->setOpacity(128);
    scene->addChild(stretched);
    harness.runScene(scene);
    harness.step();
    SDL_Surface* frame = harness.director().getRenderView()->readPixels();
    ASSERT_NE(frame, nullptr);
    const uint32_t pixel = pixelAt(frame, 32, 48);
    EXPECT_NEAR(int(pixel >> 16 & 0xff), 128, 2) << std::hex << pixel;
    EXPECT_EQ(pixel >> 8 & 0xff, 0u);
    EXPECT_NEAR(int(pixel & 0xff), 127, 2);
    SDL_FreeSurface(frame);
}

TEST(Render, PicturesDrawnAgainAtOneSizeOrTurnKeepACopyThatLooksTheSame) {
    // 1080 pixels for 640 units: every picture is scaled, and the bar is turned and still.
    HeadlessHarness harness;
    auto* scene = Scene::create();
    auto* upright = Sprite::createWithSpriteFrame(twoColourPicture(200, 100, GREEN, BLUE));
    upright->setPosition(200, 300);
    upright->setFlippedX(true);
    scene->addChild(upright);
    auto* turned = Sprite::createWithSpriteFrame(twoColourPicture(300, 20, RED, WHITE));
    turned->setPosition(320, 800);
    turned->setRotation(20);
    scene->addChild(turned);
    harness.runScene(scene);
    const auto framePixels = [&] {
        harness.step();
        SDL_Surface* frame = harness.director().getRenderView()->readPixels();
        std::vector<uint32_t> pixels;
        // Inside each half of each picture, away from the edges the filters may soften.
        for (Vec2 at : {Vec2(150, 300), Vec2(250, 300), Vec2(260, 822), Vec2(380, 778)}) {
            const Vec2 p = at * harness.director().getRenderView()->getScale();
            pixels.push_back(pixelAt(frame, int(p.x), frame->h - int(p.y)));
        }
        SDL_FreeSurface(frame);
        return pixels;
    };
    const size_t before = Texture::deviceSizeCopyBytes();
    const std::vector<uint32_t> first = framePixels();
    EXPECT_EQ(first, (std::vector<uint32_t>{BLUE, GREEN, RED, WHITE})) << "flipped: blue on the left";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(framePixels(), first);
    EXPECT_GT(Texture::deviceSizeCopyBytes(), before) << "copies were made";
}

// Copies cost memory only for what shows: none for pictures out of sight, and a mostly clear
// picture's copy holds little more than its visible pixels.
TEST(Render, CopiesAreKeptOnlyOfWhatShows) {
    HeadlessHarness harness;
    auto* scene = Scene::create();
    auto* away = Sprite::createWithSpriteFrame(twoColourPicture(200, 100, GREEN, BLUE));
    away->setPosition(-400, 300);
    scene->addChild(away);
    auto* turnedAway = Sprite::createWithSpriteFrame(twoColourPicture(300, 20, RED, WHITE));
    turnedAway->setPosition(320, 2000);
    turnedAway->setRotation(20);
    scene->addChild(turnedAway);
    harness.runScene(scene);
    const size_t before = Texture::deviceSizeCopyBytes();
    harness.step(3);
    EXPECT_EQ(Texture::deviceSizeCopyBytes(), before) << "nothing kept of pictures out of sight";

    // A ring: a solid edge 10 pixels wide around a clear middle, a fifth of its pixels.
    SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(ring, nullptr, RED);
    const SDL_Rect middle{10, 10, 180, 180};
    SDL_FillRect(ring, &middle, 0);
    auto* shown = Sprite::createWithSpriteFrame({std::make_shared<Texture>(ring), Rect(0, 0, 200, 200)});
    shown->setPosition(320, 568);
    scene->addChild(shown);
    harness.step(3);
    const float scale = harness.director().getRenderView()->getScale();
    const size_t whole = size_t(200 * scale) * size_t(200 * scale) * 4;
    EXPECT_GT(Texture::deviceSizeCopyBytes(), before);
    EXPECT_LT(Texture::deviceSizeCopyBytes() - before, whole / 2) << "the clear middle is not kept";
    SDL_Surface* frame = harness.director().getRenderView()->readPixels();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(pixelAt(frame, 540, 960), 0xff000000u) << "the middle shows what is under it";
    EXPECT_EQ(pixelAt(frame, 540, 960 - int(95 * scale)), RED);
    SDL_FreeSurface(frame);
}

// A clipping layout (what a scroll view is) keeps upright, scaled and turned pictures inside it,
// however they are drawn.
TEST(Render, PicturesStayInsideAClippingLayout) {
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}));
    auto* layout = Layout::create(Size(200, 200));
    layout->setClippingEnabled(true);
    layout->setPosition(200, 300);
    scene->addChild(layout);
    // Each is 200 units tall and reaches 100 units past the layout's top edge: one drawn one
    // picture pixel to one frame pixel, one scaled, one turned.
    auto* oneToOne = Sprite::createWithSpriteFrame(twoColourPicture(2, 20, RED, WHITE));
    oneToOne->setScale(10);
    auto* scaled = Sprite::createWithSpriteFrame(twoColourPicture(7, 30, GREEN, WHITE));
    scaled->setScale(200.0f / 30);
    auto* turned = Sprite::createWithSpriteFrame(twoColourPicture(200, 30, BLUE, WHITE));
    turned->setRotation(80);
    const float columns[] = {40, 100, 160};
    Sprite* sprites[] = {oneToOne, scaled, turned};
    for (int i = 0; i < 3; ++i) {
        sprites[i]->setPosition(columns[i], 200);
        layout->addChild(sprites[i]);
    }
    harness.runScene(scene);
    harness.step(3);
    // A turn not drawn before has no copy yet: it is filled straight into the frame.
    turned->setRotation(81);
    harness.step();
    SDL_Surface* frame = harness.director().getRenderView()->readPixels();
    // One pixel is ten units: the layout's top edge is at row 96 - 50.
    for (int i = 0; i < 3; ++i) {
        const int x = int(20 + columns[i] / 10);
        EXPECT_NE(pixelAt(frame, x, 96 - 48), 0xff000000u) << "drawn inside, picture " << i;
        EXPECT_EQ(pixelAt(frame, x, 96 - 52), 0xff000000u) << "clipped outside, picture " << i;
    }
    SDL_FreeSurface(frame);
}

// A window may redraw only part of its frame: a turned picture drawn inside a clip gives there
// the pixels it gives drawn whole, wherever the clip cuts its rows.
TEST(Render, ATurnedPictureDrawsTheSamePixelsWhateverClipCutsIt) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    auto* pixels = static_cast<uint32_t*>(picture->pixels);
    for (int i = 0; i < 13 * 7; ++i) pixels[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    // Turned by about 20 degrees and enlarged about 4.7 times, at a fractional place.
    const PictureMapping mapping{4.4f, 1.6f, -1.6f, 4.4f, 21.3f, 9.7f};
    const SDL_Rect region{0, 0, 13, 7};
    const auto draw = [&](const SDL_Rect& clip) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(frame, nullptr, 0xff204060);
        drawTurnedPicture(frame, clip, picture.get(), region, mapping, {255, 255, 255, 255});
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(frame, &SDL_FreeSurface);
    };
    const auto whole = draw({0, 0, 80, 60});
    for (const SDL_Rect clip : {SDL_Rect{25, 0, 55, 60}, SDL_Rect{0, 0, 40, 60}, SDL_Rect{31, 17, 9, 11},
                                SDL_Rect{0, 20, 80, 5}}) {
        const auto cut = draw(clip);
        int differing = 0, outsideDrawn = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const SDL_Point at{x, y};
                const uint32_t pixel = static_cast<uint32_t*>(cut->pixels)[y * cut->pitch / 4 + x];
                if (!SDL_PointInRect(&at, &clip)) outsideDrawn += pixel != 0xff204060;
                else differing += pixel != static_cast<uint32_t*>(whole->pixels)[y * whole->pitch / 4 + x];
            }
        EXPECT_EQ(differing, 0) << "clip at " << clip.x << "," << clip.y;
        EXPECT_EQ(outsideDrawn, 0) << "clip at " << clip.x << "," << clip.y;
    }
}

TEST(Render, WhatWaitsForACaptureFindsItsFileWritten) {
    TempDirectory dir;
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    harness.runScene(scene);
    const std::string path = dir.path() + "capture.png";
    bool reported = false;
    harness.director().captureScreen([&](bool ok, const std::string& written) { reported = ok && written == path; },
                                     path);
    harness.step();  // the frame is read here and encoded on the worker
    bool readable = false;
    harness.director().whenCapturesWritten([&] {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()), &SDL_FreeSurface);
        readable = png && png->w == 64 && png->h == 96;
    });
    harness.director().finishCaptures();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(readable) << "run only once the file is complete";
}

TEST(Render, SceneChangesDropPicturesNothingHoldsOrAskedForWhileTheNewSceneWasBuilt) {
    TempDirectory dir;
    std::string paths[3];
    for (int i = 0; i < 3; ++i) {
        paths[i] = dir.path() + "picture" + std::to_string(i) + ".png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff000000u | uint32_t(i * 80));
        ASSERT_EQ(IMG_SavePNG(s, paths[i].c_str()), 0);
        SDL_FreeSurface(s);
    }
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* first = Scene::create();
    Sprite* old = Sprite::create(paths[0]);
    first->addChild(old);
    harness.runScene(first);
    harness.step();
    const std::weak_ptr<Texture> leftBehind = old->getTexture();
    TextureCache& cache = *TextureCache::getInstance();
    auto* second = Scene::create();
    second->addChild(Sprite::create(paths[1]));
    // Asked for while the next scene is built, for later: kept through the change.
    const std::weak_ptr<Texture> forLater = cache.addImage(paths[2]);
    harness.runScene(second);
    harness.step();
    EXPECT_TRUE(leftBehind.expired()) << "the old scene's picture goes with it";
    EXPECT_FALSE(forLater.expired());
    EXPECT_EQ(cache.addImage(paths[2]), forLater.lock());
}

TEST(Render, PicturesReadInTheBackgroundAreTheFilesOwnAndFailAsAnyOther) {
    TempDirectory dir;
    const std::string picture = dir.path() + "halves.png", damaged = dir.path() + "damaged.png",
                      missing = "no-such-picture.png";
    // Stored without alpha, so the worker's pixels are converted as a direct read's are.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Rect right{320, 0, 320, 960};
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 255, 0, 0));
    SDL_FillRect(rgb, &right, SDL_MapRGB(rgb->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(rgb, picture.c_str()), 0);
    SDL_FreeSurface(rgb);
    std::ofstream(damaged) << "not a picture";
    std::weak_ptr<Texture> shown;
    {
        HeadlessHarness harness({.screen = Size(64, 96)});
        setLogToStderr(false);
        clearLogLines();
        TextureCache& cache = *TextureCache::getInstance();
        cache.readInBackground({picture, damaged, missing});
        auto* scene = Scene::create();
        Sprite* sprite = Sprite::create(picture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(640, 960));
        sprite->setPosition(320, 480);
        scene->addChild(sprite);
        EXPECT_EQ(cache.addImage(damaged), nullptr);
        EXPECT_EQ(cache.addImage(missing), nullptr);
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("Texture: cannot read " + damaged + ": ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "TextureCache: picture " + missing + " not found");
        setLogToStderr(true);
        harness.runScene(scene);
        harness.step();
        const CapturedFrame frame(harness, dir.path() + "frame.png");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame.at(16, 48), RED);
        EXPECT_EQ(frame.at(48, 48), BLUE);
        shown = sprite->getTexture();
    }
    // The end of a run drops the pictures only the cache held, before the renderer goes.
    EXPECT_TRUE(shown.expired());
}

// A picture read ahead for a scene change that is over, and that the new scene did not take, goes
// with the change (asked for later, it is read from its file again); one asked for in the frame the
// change was asked for, or later, is kept for the next scene.
TEST(Render, PicturesReadAheadThatTheNewSceneDidNotTakeGoWithItsChange) {
    TempDirectory dir;
    const std::string picture = dir.path() + "ahead.png", later = dir.path() + "later.png";
    const auto save = [](const std::string& path, uint32_t colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return saved;
    };
    ASSERT_TRUE(save(picture, RED));
    ASSERT_TRUE(save(later, RED));
    TextureCache& cache = *TextureCache::getInstance();
    cache.setFrame(10);
    cache.readInBackground({picture});
    cache.setFrame(20);
    cache.readInBackground({later});
    // The change asked for in frame 20 is over; the first read, asked for before it, was never taken.
    cache.removeUnusedTextures(20);
    EXPECT_FALSE(cache.isReadAhead(picture));
    EXPECT_TRUE(cache.isReadAhead(later));
    ASSERT_TRUE(save(picture, BLUE));
    const std::shared_ptr<Texture> texture = cache.addImage(picture);
    ASSERT_NE(texture, nullptr);
    uint32_t colour = 0;
    ASSERT_TRUE(texture->readPixels(nullptr, [&colour](const SDL_Surface& pixels) { colour = pixelAt(&pixels, 0, 0); }));
    EXPECT_EQ(colour, BLUE) << "the file read again, not the pixels read ahead";
    cache.removeAllTextures();
    cache.setFrame(0);
}

// A picture arrives in whatever form its file decodes to; each becomes the ARGB pixels SDL's own
// conversion gives, the forms rearranged by hand (24-bit RGB, 32-bit RGBA) included, and a
// colour key still makes its pixels transparent.
TEST(Render, PicturesOfEveryDecodedFormHoldTheSamePixelsAsSdlConvertsThemTo) {
    struct Form {
        uint32_t format;
        bool keyed;
    };
    for (const Form form : {Form{SDL_PIXELFORMAT_RGB24, false}, Form{SDL_PIXELFORMAT_RGBA32, false},
                            Form{SDL_PIXELFORMAT_RGB24, true}, Form{SDL_PIXELFORMAT_BGR24, false},
                            Form{SDL_PIXELFORMAT_ARGB8888, false}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(form.format));
        // An odd width, so rows have padding in the 24-bit forms.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 5, 32, form.format);
        ASSERT_NE(picture, nullptr);
        auto* bytes = static_cast<uint8_t*>(picture->pixels);
        for (int i = 0; i < picture->pitch * picture->h; ++i) bytes[i] = uint8_t(i * 73 + 11);
        if (form.keyed) SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, bytes[0], bytes[1], bytes[2]));
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(expected, nullptr);
        // With its alpha, which pixelAt leaves out.
        const auto argbAt = [](const SDL_Surface& pixels, int x, int y) {
            return static_cast<const uint32_t*>(pixels.pixels)[y * pixels.pitch / 4 + x];
        };
        Texture texture(picture);
        ASSERT_TRUE(texture.readPixels(nullptr, [&](const SDL_Surface& pixels) {
            ASSERT_EQ(pixels.format->format, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < expected->h; ++y) {
                for (int x = 0; x < expected->w; ++x) {
                    ASSERT_EQ(argbAt(pixels, x, y), argbAt(*expected, x, y)) << x << "," << y;
                }
            }
        }));
        if (form.keyed) {
            EXPECT_EQ(argbAt(*expected, 0, 0) >> 24, 0u) << "the keyed colour is transparent";
        }
        SDL_FreeSurface(expected);
    }
}
