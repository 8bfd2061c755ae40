#pragma once
// Where a text's lines break: at '\n', and where a line would pass its width, at the last
// place the usual Japanese rules allow. A line never starts with closing brackets,
// punctuation, the long-vowel mark or small kana, and never ends with an opening bracket;
// between any two other Japanese (wide) characters a line may break; Latin text breaks at
// spaces, which the break swallows. A run with no allowed break that is wider than a line on
// its own is cut before the character that does not fit (closing punctuation hanging past the
// width instead of starting the next line).
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The width of a piece of text, in whatever unit maxWidth is in.
using TextWidth = std::function<float(const std::string&)>;

// maxWidth <= 0: only '\n' breaks.
std::vector<std::string> breakLines(const std::string& text, float maxWidth, const TextWidth& widthOf);

}  // namespace engine
