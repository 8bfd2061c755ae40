#pragma once
// What the start-up asks of the game: a stage to open at once instead of the splash. (Whether
// the device is a tablet the game asks the platform bridge, as it asks every device fact.)
#include <optional>

struct GameOptions {
    std::optional<int> stage;  // a stage of the list, opened through the loading scene
};
