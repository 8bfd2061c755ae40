#pragma once
// Texts that differ by language, looked up by key in "localized_ja.json" on Japanese devices
// and "localized_en.json" on every other. The first file that parses is kept for the run, so
// the language of that first lookup is the language of every text.
#include <string>

// The text of key (matched ignoring ASCII case, the first such member of the file winning),
// or defaultValue when the file is missing or broken or has no text under that key.
std::string LocalizedString(const std::string& key, const std::string& defaultValue);

// Forgets the kept file so the next lookup reads one again. For tests; the game never calls it.
void clearLocalizedStringCache();
