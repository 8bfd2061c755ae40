#pragma once
// Text made safe to stand as a value in a URL's query (or a form body): every byte outside
// the unreserved set of RFC 3986 (letters, digits, "-._~") becomes %XX, so the value cannot
// end itself or start another.
#include <string>

namespace engine {

std::string encodeQueryValue(const std::string& text);

}  // namespace engine
