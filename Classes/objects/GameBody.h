#pragma once
// How the stage tells its objects apart: every game body collides with and reports contacts
// to every other (one category, one mask), and the contact handlers look only at node tags.

#include <string>

namespace engine {
class PhysicsBody;
class Sprite;
}  // namespace engine

enum GameObjectTag : int {
    OJISAN_TAG = 0,
    HAIR_TAG = 1,
    FAKE_HAIR_TAG = 2,
    STILL_BLOCK_TAG = 3,
    ROTATE_BLOCK_BAR_TAG = 4,
    DISAPPEAR_BLOCK_TAG = 5,
};

// Category, collision and contact-test bitmasks of 1.
void setGameBodyBitmasks(engine::PhysicsBody* body);

// What the wig and the decoys share: a picture on the catalogue's "hair" shape, a dynamic body
// of the given mass that gravity does not move until the stage releases it, and the tag. False
// when the shape is missing; without its picture the wig plays unseen.
bool setupWigBody(engine::Sprite* wig, const char* picture, float mass, GameObjectTag tag);

// The first body that no stage can be built without (the wig's, and each character's ojisan's)
// which the body file at path does not give, or "" when it gives them all. The file is read
// into a catalogue of its own; the game's catalogue is left as it is.
std::string firstMissingGameBody(const std::string& bodyFile);
