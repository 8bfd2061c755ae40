#pragma once
// A banner of the Adstir network, shown by the platform; its name is the spot number in decimal.
#include "GameEngine/AdsBanner.h"

class AdsBannerAdstir : public AdsBanner {
public:
    // Asks the platform to prepare the spot at (x, y) with the given size on a screen of the
    // given size.
    AdsBannerAdstir(const std::string& media, const std::string& spot, float x, float y, float width, float height,
                    float screenWidth, float screenHeight);

    void show(bool record) override;
    void hide(bool record) override;

    // The decimal integer at the start of text (leading white space skipped); -1 when there is
    // none, which the platform is given as it is.
    static int stoi(const std::string& text);
};
