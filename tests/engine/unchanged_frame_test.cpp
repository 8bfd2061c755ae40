#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/app/headless_harness.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {

SDL_Surface* filled(uint32_t colour) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, colour);
    // Not one colour, so that the picture is drawn as a picture rather than as a fill.
    SDL_Rect corner{0, 0, 2, 2};
    SDL_FillRect(pixels, &corner, 0xff000000);
    return pixels;
}

uint32_t centrePixel(Director& director) {
    SDL_Surface* frame = director.getRenderView()->readPixels();
    const uint32_t pixel = static_cast<uint32_t*>(frame->pixels)[(frame->h / 2) * frame->pitch / 4 + frame->w / 2];
    SDL_FreeSurface(frame);
    return pixel;
}

// A picture of see-through noise, so that every way of drawing it shows in its pixels.
SDL_Surface* noise(int width, int height, unsigned seed) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 generator(seed);
    auto* argb = static_cast<uint32_t*>(pixels->pixels);
    for (int i = 0; i < width * height; ++i) argb[i] = generator() | 0x40000000u;
    return pixels;
}

Sprite* noiseSprite(int width, int height, unsigned seed) {
    return Sprite::createWithSpriteFrame(
        {std::make_shared<Texture>(noise(width, height, seed)), Rect(0, 0, float(width), float(height))});
}

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The largest difference of any channel of any pixel between two frames of one size.
int largestDifference(const SDL_Surface& one, const SDL_Surface& other) {
    int largest = 0;
    for (int y = 0; y < one.h; ++y) {
        const auto* a = reinterpret_cast<const uint8_t*>(static_cast<const uint8_t*>(one.pixels) + y * one.pitch);
        const auto* b = reinterpret_cast<const uint8_t*>(static_cast<const uint8_t*>(other.pixels) + y * other.pitch);
        for (int i = 0; i < one.w * 4; ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    }
    return largest;
}


// Pictures that move, turn, fade, come and go, scaled, cut by the frame's edge and by a clipping
// layout, over a colour.
struct MovingPictures {
    Scene* scene = Scene::create();
    Sprite* still = noiseSprite(40, 30, 1);
    Sprite* turning = noiseSprite(60, 20, 2);
    Sprite* edge = noiseSprite(50, 50, 3);
    Sprite* fading = noiseSprite(30, 30, 4);
    Sprite* inside = noiseSprite(40, 40, 5);
    Sprite* blinking = noiseSprite(20, 20, 6);

    MovingPictures() {
        scene->addChild(LayerColor::create({30, 60, 90, 255}));
        still->setPosition(320, 700);
        still->setScale(3.5f);
        scene->addChild(still);
        // Several frame pixels to a picture pixel: a turned picture's smooth edge reaches past its
        // quad.
        turning->setPosition(200, 400);
        turning->setScale(8);
        scene->addChild(turning);
        edge->setPosition(10, 200);
        edge->setRotation(30);
        edge->setScale(5);
        edge->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(7.3f, 3)), MoveBy::create(0.5f, Vec2(-7.3f, -3)))));
        scene->addChild(edge);
        fading->setPosition(500, 850);
        fading->setScale(2.7f);
        fading->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3f, 60), FadeTo::create(0.3f, 255))));
        scene->addChild(fading);
        auto* layout = Layout::create(Size(300, 200));
        layout->setClippingEnabled(true);
        layout->setPosition(250, 100);
        scene->addChild(layout);
        inside->setPosition(150, 180);
        inside->setScale(2.2f);
        inside->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.4f, Vec2(0, 45)), MoveBy::create(0.4f, Vec2(0, -45)))));
        layout->addChild(inside);
        blinking->setPosition(450, 300);
        blinking->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.2f), Hide::create(), DelayTime::create(0.2f), Show::create())));
        scene->addChild(blinking);
    }

    // One frame's logic: the actions, and a turn.
    void step(Director& director, int frame) {
        turning->setRotation(4.5f * float(frame));
        director.stepLogic();
    }
};

constexpr Size kSmallPhone(180, 270);
// Copies kept at device size are made over the first frames; from then on every picture is
// drawn the same way, whether its frame is drawn whole or in part.
constexpr int kSettleFrames = 10;
constexpr int kComparedFrames = 90;

}  // namespace

// A frame that changed in part redraws only that part, from the draws noted while learning what
// changed, and comes out as the same frame drawn whole.
TEST(UnchangedFrames, APartlyRedrawnFrameIsTheFrameDrawnWhole) {
    std::vector<Pixels> whole;
    {
        HeadlessHarness harness({.screen = kSmallPhone});
        MovingPictures pictures;
        harness.runScene(pictures.scene);
        for (int frame = 0; frame < kSettleFrames + kComparedFrames; ++frame) {
            pictures.step(harness.director(), frame);
            harness.director().drawFrame();
            if (frame >= kSettleFrames) whole.emplace_back(harness.director().getRenderView()->readPixels(), &SDL_FreeSurface);
        }
    }
    HeadlessHarness harness({.screen = kSmallPhone});
    Director& director = harness.director();
    MovingPictures pictures;
    harness.runScene(pictures.scene);
    director.setLeavesOutUnchangedFrames(true);
    int drawn = 0;
    for (int frame = 0; frame < kSettleFrames + kComparedFrames; ++frame) {
        pictures.step(director, frame);
        drawn += director.drawFrame();
        if (frame < kSettleFrames) continue;
        const Pixels partly(director.getRenderView()->readPixels(), &SDL_FreeSurface);
        ASSERT_EQ(largestDifference(*partly, *whole[size_t(frame - kSettleFrames)]), 0) << "frame " << frame;
    }
    EXPECT_GT(drawn, kComparedFrames) << "every frame changed somewhere";

    // Only what changed is redrawn: a mark left in the frame far from the one picture that
    // moved, or whose pixels changed, stays, and the picture is drawn.
    for (Node* node : std::initializer_list<Node*>{pictures.edge, pictures.fading, pictures.inside, pictures.blinking})
        node->stopAllActions();
    pictures.blinking->setVisible(true);
    harness.step(2);
    Renderer& renderer = *director.getRenderView()->getRenderer();
    const auto pixel = [](const SDL_Surface& frame, int x, int y) {
        return static_cast<const uint32_t*>(frame.pixels)[y * frame.pitch / 4 + x];
    };
    constexpr uint32_t MARK = 0xffff00ff;
    const auto changes = {
        +[](MovingPictures& p) { p.still->setPositionX(p.still->getPositionX() + 5); },
        +[](MovingPictures& p) {
            SDL_Surface* other = noise(20, 20, 7);
            p.blinking->getSpriteFrame().texture->replacePixels(*other);
            SDL_FreeSurface(other);
        },
    };
    // Where each picture is: 325 x 700 and 450 x 300 units, a unit being 180 / 640 of a pixel.
    const SDL_Point changedPixels[] = {{91, 73}, {126, 185}};
    int index = 0;
    // A picture moved about wholly outside the frame changes nothing that shows.
    pictures.blinking->setPosition(-200, 300);
    harness.step();
    pictures.blinking->setPosition(-300, 300);
    director.stepLogic();
    EXPECT_FALSE(director.drawFrame());
    pictures.blinking->setPosition(450, 300);
    harness.step();
    for (auto change : changes) {
        SCOPED_TRACE(index);
        renderer.beginFrame();
        renderer.drawSolidRect(Rect(0, 0, 640, 960), AffineTransform::identity(), {255, 0, 255, 255});
        renderer.endFrame();
        change(pictures);
        director.stepLogic();
        ASSERT_TRUE(director.drawFrame());
        const Pixels partly(director.getRenderView()->readPixels(), &SDL_FreeSurface);
        EXPECT_EQ(pixel(*partly, 2, 265), MARK) << "far from the change: not redrawn";
        EXPECT_EQ(pixel(*partly, 175, 5), MARK);
        const SDL_Point at = changedPixels[index++];
        EXPECT_NE(pixel(*partly, at.x, at.y), MARK);
    }
}

TEST(UnchangedFrames, AFrameThatWouldLookTheSameIsLeftOutAndAnyChangeIsDrawn) {
    HeadlessHarness harness({.screen = Size(64, 96)});
    Director& director = harness.director();
    auto* scene = Scene::create();
    auto picture = std::make_shared<Texture>(filled(0xffff0000));
    auto* sprite = Sprite::createWithSpriteFrame({picture, Rect(0, 0, 20, 20)});
    sprite->setPosition(320, 480);
    sprite->setScale(20);
    scene->addChild(sprite);
    harness.runScene(scene);

    EXPECT_TRUE(director.drawFrame()) << "left out only when asked";
    EXPECT_TRUE(director.drawFrame());
    director.setLeavesOutUnchangedFrames(true);
    EXPECT_TRUE(director.drawFrame()) << "nothing shown yet to compare with";
    EXPECT_FALSE(director.drawFrame());

    // Each kind of change is drawn once, then the frame is left out again.
    const auto changes = {
        +[](Sprite* s, Texture&) { s->setPositionX(s->getPositionX() + 0.5f); },
        +[](Sprite* s, Texture&) { s->setOpacity(128); },
        +[](Sprite* s, Texture&) { s->setColor({0, 255, 0}); },
        +[](Sprite* s, Texture&) {
            s->setOpacity(255);
            s->setColor({255, 255, 255});
        },
        +[](Sprite* s, Texture&) { s->setRotation(10); },
        +[](Sprite* s, Texture&) { s->setFlippedX(true); },
        +[](Sprite* s, Texture&) { s->setVisible(false); },
        +[](Sprite* s, Texture&) { s->setVisible(true); },
        // The same picture object with new pixels.
        +[](Sprite*, Texture& t) {
            SDL_Surface* blue = filled(0xff0000ff);
            t.replacePixels(*blue);
            SDL_FreeSurface(blue);
        },
    };
    int index = 0;
    for (auto change : changes) {
        SCOPED_TRACE(index++);
        change(sprite, *picture);
        EXPECT_TRUE(director.drawFrame());
        EXPECT_FALSE(director.drawFrame());
    }
    EXPECT_EQ(centrePixel(director) & 0xffffff, 0x0000ffu) << "the frame kept is the last one drawn";

    // A new picture drawn where the old one was, in its place in memory or not, is a change.
    picture.reset();
    sprite->setSpriteFrame({std::make_shared<Texture>(filled(0xffffff00)), Rect(0, 0, 20, 20)});
    EXPECT_TRUE(director.drawFrame());
    EXPECT_FALSE(director.drawFrame());

    // A capture always draws, so the file holds what is on screen.
    TempDirectory dir;
    bool written = false;
    director.captureScreen([&written](bool ok, const std::string&) { written = ok; }, dir.path() + "shot.png");
    EXPECT_TRUE(director.drawFrame());
    director.finishCaptures();
    EXPECT_TRUE(written);
}
