/*
 * Parses the link and the configured server afresh on every call and answers false when either
 * cannot be parsed.
 */
#include "GameEngine/AdServerPage.h"

#include "GameEngine/Configuration.h"
#include "engine/network/url.h"

bool isAdServerPage(const std::string& url) {
    const auto page = engine::Url::parse(url);
    const auto server = engine::Url::parse(Configuration::get().adServerHost);
    if (!page || !server) return false;
    if (page->scheme != server->scheme || page->host != server->host || page->port != server->port) return false;
    // The slash after "/ad" matters: "/ad/top" passes, "/ads" does not.
    return page->path == "/ad" || page->path.starts_with("/ad/");
}
