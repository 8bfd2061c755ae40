/*
 * Builds the ojisan: drawOutfit picks among the character's unlocked outfits, the outfit's
 * pictures make an endless blink, and the body comes from the shape catalogue by name. The chosen
 * outfit is kept so that smile() can later show the matching face.
 */
#include "objects/Ojisan.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "GameEngine/NodeFactory.h"
#include "GameEngine/PEShapeCache.h"
#include "app/Game.h"
#include "engine/action/action_interval.h"
#include "engine/action/animate.h"
#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

namespace {

constexpr int OPEN_EYE_FRAMES = 8;
constexpr float BLINK_FRAME_SECONDS = 0.2f;
constexpr float OJISAN_MASS = 200;

std::span<const int> outfitsOf(int character) {
    switch (character) {
        case 0: return OJISAN_00_OUTFIT;
        case 1: return OJISAN_01_OUTFIT;
        case 2: return OJISAN_02_OUTFIT;
        default: return {};
    }
}

// "Game/chara_03_01.png": the picture of one face of an outfit.
std::string facePicture(int outfit, int face) {
    char name[32];
    std::snprintf(name, sizeof name, "Game/chara_%02d_%02d.png", outfit, face);
    return name;
}

}  // namespace

std::string ojisanBodyName(int character) {
    char name[16];
    std::snprintf(name, sizeof name, "ojisan_%02d", character);
    return name;
}

int drawOutfit(int character) {
    const std::span<const int> outfits = outfitsOf(character);
    // An unknown character has an empty list and gets outfit 0; returning here also keeps such a
    // number from indexing OJISAN_TOTAL_OUTFIT.
    if (outfits.empty()) return 0;
    const Game& game = *Game::getInstance();
    // Outfits unlock in ascending order and each list ascends, so the unlocked ones are the
    // first `count` entries of the list.
    int count = 0;
    for (int j = 0; j < OJISAN_TOTAL_OUTFIT[character]; ++j) {
        if (game.outfitUnlocked[outfits[j]]) ++count;
    }
    if (count == 0) return outfits[0];
    // lrand48() is never negative, so with two unlocked outfits the index is 0 or 1.
    return outfits[lrand48() % count];
}

Ojisan* Ojisan::create(int character) { return createObject<Ojisan>(character); }

bool Ojisan::setup(int character) {
    outfit = drawOutfit(character);
    // A face that cannot be loaded (logged) leaves a gap where he stands; he still plays.
    setSpriteFrame(engine::SpriteFrame::fromFile(facePicture(outfit, 0)));

    engine::Animation* blink = engine::Animation::create();
    // Eight frames of face 0 at 0.2 seconds each last 1.6 seconds; face 1 then shows for 0.2, a
    // cycle of 1.8 seconds.
    for (int i = 0; i < OPEN_EYE_FRAMES; ++i) blink->addSpriteFrameWithFile(facePicture(outfit, 0));
    blink->addSpriteFrameWithFile(facePicture(outfit, 1));
    blink->setDelayPerUnit(BLINK_FRAME_SECONDS);
    runAction(engine::RepeatForever::create(engine::Animate::create(blink)));

    engine::PhysicsBody* body =
        PEShapeCache::getInstance()->getPhysicsBodyByName(ojisanBodyName(Game::getInstance()->currentCharacter));
    if (!body) return false;
    body->setMass(OJISAN_MASS);
    body->setGravityEnable(false);
    // As a non-dynamic body he is not pushed away by the wig or blocks that touch him.
    body->setDynamic(false);
    setGameBodyBitmasks(body);
    setPhysicsBody(body);
    setTag(OJISAN_TAG);
    return true;
}

void Ojisan::smile() {
    // Without this the endless blink would soon replace the smiling picture.
    stopAllActions();
    setSpriteFrame(engine::SpriteFrame::fromFile(facePicture(outfit, 2)));
}
