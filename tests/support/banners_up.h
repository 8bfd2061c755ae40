#pragma once
// The names of the banners the ads manager counts as on screen, in the order they were made.
#include <string>
#include <vector>

#include "GameEngine/AdsBanner.h"
#include "GameEngine/AdsManager.h"

inline std::vector<std::string> bannersUp() {
    std::vector<std::string> names;
    for (const auto& banner : AdsManager::getInstance()->banners)
        if (banner->isVisible()) names.push_back(banner->getFrame());
    return names;
}
