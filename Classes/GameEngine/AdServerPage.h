#pragma once
// Whether a link leads to one of the ad server's own pages: its scheme, host and port are the
// configured ad server's and its path lies under "/ad". Compared on the parsed link, never on
// its text, so a link that only mentions the ad server somewhere is not one of its pages.
#include <string>

bool isAdServerPage(const std::string& url);
