#pragma once
// Standard Base64 (the "+" and "/" alphabet, "=" padding, no line breaks), the printable
// form in which enciphered store values are kept.
#include <optional>
#include <string>

std::string base64Encode(const std::string& bytes);
// No value when the text is not canonical padded Base64 (wrong length, a foreign character,
// padding anywhere but at the end).
std::optional<std::string> base64Decode(const std::string& text);
