#pragma once
// What the game says about itself: the --help text and the manual page are written from the
// same list of options, so the two cannot drift apart.
#include <string>

namespace help_text {

// The program's name and version, one line.
std::string version();
// Usage and every option with a line on what it does.
std::string help();
// The same as a manual page (section 6, games) in roff.
std::string manualPage();

}  // namespace help_text
