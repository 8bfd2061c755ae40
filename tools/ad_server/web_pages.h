#pragma once
// The ad server's pages that the game shows in its web views, under the login endpoint's host
// (the ad server's):
//   /ad/ios/ojisan/native_android.php   the web-view ad: a picture, a link to another ad page
//                                        (under /ad) and a link to a shop outside
//   /ad/ios/ojisan/more.php             the ad page the inner link leads to
//   /ad/ios/ojisan/picture.svg          the ad's picture
//   /ad/android/house_top/?pn=&l=       the icon strip: three app icons
//   /app/apps2.php?l=&os=&pn=           the app list
// Each page records the presses it gets in window.presses ("x,y" in page pixels) and offers
// the little $(selector).bind(event, handler) the game's scripts call (recorded in
// window.bound), so tests can read both back.
#include <map>
#include <optional>
#include <string>

struct WebPageAnswer {
    std::string contentType;
    std::string body;
};

// Nothing for a path that is not one of the pages.
std::optional<WebPageAnswer> webPageAnswer(const std::string& path, const std::multimap<std::string, std::string>& query);
