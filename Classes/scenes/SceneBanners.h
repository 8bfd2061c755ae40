#pragma once
// The banners a scene shows while it is on screen: on a Japanese device one banner by name
// (the Adstir spots exist there only), elsewhere every banner. A leaving scene hides them all
// and forgets what it asked for, so the GoodAd's end brings back nothing of it.
#include <string>

void showSceneBanner(const std::string& japaneseName);
void hideSceneBanners();
// In Japanese the result panels' banner: the small one, or the rectangle on a tall screen.
const char* resultBannerName();
