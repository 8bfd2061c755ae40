#pragma once
// The common base of the stages: the vocabulary their initStage is written in (a still bar
// here turned so, a pinned bar, a fading bar, a decoy, the wig's start, a lower ojisan), and
// the positions the layouts measure from (the visible centre, top and right edge).
#include "app/Game.h"
#include "engine/base/geometry.h"
#include "objects/DisappearBlock.h"
#include "objects/FakeHair.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "objects/RotateBlock.h"
#include "objects/StillBlock.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneFactory.h"

class StageBuilder : public GameScene {
protected:
    // The three bar pictures.
    static constexpr const char* BAR = "Game/game_gimmick.png";
    static constexpr const char* BAR_200 = "Game/game_gimmick_200.png";
    static constexpr const char* BAR_300 = "Game/game_gimmick_300.png";
    static constexpr engine::Vec2 DEFAULT_GRAVITY{0, -980};

    StageBuilder() = default;

    // The visible area's horizontal centre, top edge and right edge.
    static float cx() { return Game::SCREEN_CENTER.x; }
    static float top() { return Game::SCREEN_SIZE.y; }
    static float W() { return Game::SCREEN_SIZE.x; }

    StillBlock* addStillBlock(const char* picture, engine::Vec2 position, float rotation = 0);
    DisappearBlock* addDisappearBlock(const char* picture, float time, engine::Vec2 position,
                                      float rotation = 0);
    // The anchor is set before the position, which pins the bar where it ends up.
    RotateBlock* addRotateBlock(const char* picture, float lockTime, engine::Vec2 position,
                                float rotation = 0, engine::Vec2 anchor = {0.5f, 0.5f});
    // On gameLayer at the wig's depth; added after the wig, so in front of it.
    FakeHair* addFakeHair(float delay, engine::Vec2 position, float rotation = 0);
    // On the stage layer itself, above everything on gameLayer.
    FakeHair* addFakeHairAboveAll(float delay, engine::Vec2 position, float rotation = 0);
    void placeHair(engine::Vec2 position, float rotation = 0);
    // The ojisan stands lower, at (cx, y), and moves vertically only between minY and maxY.
    void lowerOjisan(float y, float minY, float maxY);

private:
    static constexpr int OBSTACLE_Z = 2000;
    static constexpr int DECOY_Z = 2010;

    static FakeHair* makeFakeHair(float delay, engine::Vec2 position, float rotation);
};
