#pragma once
// The bald man the player drags: one of the selected character's unlocked outfits, drawn at
// random for each play, blinking until he smiles at a catch. His body is fixed (non-dynamic)
// and moved by the stage through his position.
#include <string>

#include "engine/scene/sprite.h"

class Ojisan : public engine::Sprite {
public:
    static Ojisan* create(int character);
    bool setup(int character);
    // Stops the blinking for good and shows the smiling face.
    void smile();

    int outfit = 0;

protected:
    Ojisan() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};

// The outfit of this play among the character's unlocked ones; 0 for an unknown character.
int drawOutfit(int character);
// "ojisan_01": the catalogue body of a character.
std::string ojisanBodyName(int character);
