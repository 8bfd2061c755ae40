/*
 * Gives game bodies their common settings and checks a body file for the shapes that stages depend
 * on. The check looks up the same names as the objects' setup, WIG_BODY and those from
 * ojisanBodyName(), so the two must stay in step.
 */
#include "objects/GameBody.h"

#include "GameEngine/PEShapeCache.h"
#include "app/GameContent.h"
#include "objects/Ojisan.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"

namespace {
constexpr char WIG_BODY[] = "hair";
}  // namespace

void setGameBodyBitmasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(1);
    body->setContactTestBitmask(1);
    body->setCollisionBitmask(1);
}

bool setupWigBody(engine::Sprite* wig, const char* picture, float mass, GameObjectTag tag) {
    // A picture that cannot be loaded (logged) leaves the wig unseen but in play.
    wig->setSpriteFrame(engine::SpriteFrame::fromFile(picture));
    engine::PhysicsBody* body = PEShapeCache::getInstance()->getPhysicsBodyByName(WIG_BODY);
    // A missing shape leaves the sprite with its picture set but without a body or tag.
    if (!body) return false;
    body->setMass(mass);
    body->setGravityEnable(false);
    setGameBodyBitmasks(body);
    wig->setPhysicsBody(body);
    wig->setTag(tag);
    return true;
}

std::string firstMissingGameBody(const std::string& bodyFile) {
    PEShapeCache bodies;
    bodies.addBodysWithFile(bodyFile);
    if (!bodies.getBodyDef(WIG_BODY)) return WIG_BODY;
    // The wig has been checked by now; characters follow in ascending order.
    for (int character = 0; character < OJISAN_CHARACTER_COUNT; ++character) {
        const std::string name = ojisanBodyName(character);
        if (!bodies.getBodyDef(name)) return name;
    }
    return "";
}
