#pragma once
// The banners a scene shows while it is on screen: on a Japanese device one banner by name
// (the Adstir spots exist there only), elsewhere every banner. A leaving scene hides them all
// and forgets what it asked for, so the GoodAd's end brings back nothing of it.
#include <string>

namespace engine {
class Node;
}

bool isJapaneseDevice();

void showSceneBanner(const std::string& japaneseName);
void hideSceneBanners();
// In Japanese the result panels' banner: the small one, or the rectangle on a tall screen.
const char* resultBannerName();
// A result panel, or a page over one, has just settled: in Japanese the result banner alone
// takes the place of whatever banner was up; in every language the web-view ad comes over
// the scene.
void showResultBanners(engine::Node& scene);
