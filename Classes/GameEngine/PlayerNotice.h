#pragma once
// A short message to the player over whatever screen runs, kept across scene changes: a dark
// band across the upper part of the screen with the text in the game's font. It fades in,
// stays a few seconds and fades out; touches go through to the screen below. One notice at a
// time: a new text replaces the one shown and starts its time again.
#include <string>

#include "engine/scene/node.h"

namespace engine {
class Label;
}

class PlayerNotice : public engine::Node {
public:
    static constexpr float FADE_IN_SECONDS = 0.3f;
    static constexpr float SHOWN_SECONDS = 4.0f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    // Installs the notice over the screens if none is there yet.
    static PlayerNotice* show(const std::string& text);
    // The notice over the screens, or null.
    static PlayerNotice* current();

    const std::string& getText() const;

protected:
    PlayerNotice() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    bool setup();
    void display(const std::string& text);

private:
    engine::Label* label = nullptr;
};
