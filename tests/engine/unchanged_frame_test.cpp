#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/headless_harness.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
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

}  // namespace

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
