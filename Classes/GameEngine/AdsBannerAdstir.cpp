/*
 * Reads the spot number from the banner's name each time the platform is asked to prepare, show or
 * hide the spot.
 */
#include "GameEngine/AdsBannerAdstir.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "GameEngine/CommonFunction.h"

AdsBannerAdstir::AdsBannerAdstir(const std::string& media, const std::string& spot, float x, float y, float width,
                                 float height, float screenWidth, float screenHeight) {
    frame = spot;
    // Needs frame set first, since the number is read from it.
    CommonFunction::getInstance()->initAdstir(media.c_str(), stoi(frame), x, y, width, height, screenWidth,
                                              screenHeight);
}

void AdsBannerAdstir::show(bool record) {
    AdsBanner::show(record);
    CommonFunction::getInstance()->showAdstir(stoi(frame));
}

void AdsBannerAdstir::hide(bool record) {
    AdsBanner::hide(record);
    CommonFunction::getInstance()->hideAdstir(stoi(frame));
}

int AdsBannerAdstir::stoi(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
    // a good number.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // "12abc" gives 12 and "abc" gives -1. Where long is wider than int, 3000000000 passes strtol
    // and is caught by the INT_MAX test.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return -1;
    return static_cast<int>(value);
}
