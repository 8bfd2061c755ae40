/*
 * Builds the store address by appending the package name, encoded as a query value, to a fixed
 * page.
 */
#include "app/StoreLink.h"

#include "engine/network/url_encoding.h"

namespace {

constexpr char STORE_DETAILS_PAGE[] = "https://play.google.com/store/apps/details";

}  // namespace

std::string storeLink(const std::string& packageName) {
    return std::string(STORE_DETAILS_PAGE) + "?id=" + engine::encodeQueryValue(packageName);
}
