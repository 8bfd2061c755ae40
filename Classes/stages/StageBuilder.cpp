/*
 * Makes the bars and decoys of a layout, gives each its place and tilt, then adds it to a layer.
 * The pointer handed back lets a stage measure other positions from the object or go on adjusting
 * it.
 */
#include "stages/StageBuilder.h"

using engine::Vec2;

StillBlock* StageBuilder::addStillBlock(const char* picture, Vec2 position, float rotation) {
    auto* block = StillBlock::create(picture);
    block->setPosition(position);
    block->setRotation(rotation);
    gameLayer->addChild(block, OBSTACLE_Z);
    return block;
}

DisappearBlock* StageBuilder::addDisappearBlock(const char* picture, float time, Vec2 position,
                                                float rotation) {
    auto* block = DisappearBlock::create(picture, time);
    block->setPosition(position);
    block->setRotation(rotation);
    gameLayer->addChild(block, OBSTACLE_Z);
    return block;
}

// position is where the anchor lands, not the bar's middle: with anchor {0, 0.5f} the bar reaches
// right from it.
RotateBlock* StageBuilder::addRotateBlock(const char* picture, float lockTime, Vec2 position,
                                          float rotation, Vec2 anchor) {
    auto* block = RotateBlock::create(picture, lockTime, physicsWorld);
    block->setAnchorPoint(anchor);
    block->setPosition(position);
    block->setRotation(rotation);
    gameLayer->addChild(block, OBSTACLE_Z);
    return block;
}

FakeHair* StageBuilder::makeFakeHair(float delay, Vec2 position, float rotation) {
    auto* decoy = FakeHair::create(delay);
    decoy->setPosition(position);
    decoy->setRotation(rotation);
    return decoy;
}

FakeHair* StageBuilder::addFakeHair(float delay, Vec2 position, float rotation) {
    auto* decoy = makeFakeHair(delay, position, rotation);
    gameLayer->addChild(decoy, DECOY_Z);
    return decoy;
}

FakeHair* StageBuilder::addFakeHairAboveAll(float delay, Vec2 position, float rotation) {
    auto* decoy = makeFakeHair(delay, position, rotation);
    // The same depth as in addFakeHair, but ranked among this layer's own children.
    addChild(decoy, DECOY_Z);
    return decoy;
}

// Moves the existing wig, so hair must already be set.
void StageBuilder::placeHair(Vec2 position, float rotation) {
    hair->setPosition(position);
    hair->setRotation(rotation);
}

// Pass y between minY and maxY. Sideways the area runs 300 past both screen edges.
void StageBuilder::lowerOjisan(float y, float minY, float maxY) {
    setOjisanMoveArea(-300, W() + 300, minY, maxY);
    ojisan->setPosition(cx(), y);
}
