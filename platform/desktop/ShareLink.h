#pragma once
// The links a desktop opens for a share: the web share intent that a phone's share sheet
// would hand the text to, and a mail draft. Every value is URL-encoded as a query value.
#include <string>

struct ShareInfo {
    std::string title;
    std::string description;
    std::string link;
    std::string image;
};

std::string webShareLink(const ShareInfo& share);
std::string mailShareLink(const ShareInfo& share);
