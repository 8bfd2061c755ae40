#include "desktop/ShareLink.h"

#include "engine/network/url_encoding.h"

namespace {

constexpr char WEB_SHARE_INTENT[] = "https://twitter.com/intent/tweet";

// The title and the description as one text, as a phone's share sheet writes them.
std::string message(const ShareInfo& share) {
    if (share.description.empty()) return share.title;
    if (share.title.empty()) return share.description;
    return share.title + "\n" + share.description;
}

}  // namespace

std::string webShareLink(const ShareInfo& share) {
    return std::string(WEB_SHARE_INTENT) + "?text=" + engine::encodeQueryValue(message(share)) +
           "&url=" + engine::encodeQueryValue(share.link);
}

std::string mailShareLink(const ShareInfo& share) {
    return "mailto:?subject=" + engine::encodeQueryValue(share.title) + "&body=" +
           engine::encodeQueryValue(share.description + "\n" + share.link);
}
