#include "objects/GameBody.h"

#include "engine/physics/physics_body.h"

void setGameBodyBitmasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(1);
    body->setContactTestBitmask(1);
    body->setCollisionBitmask(1);
}
