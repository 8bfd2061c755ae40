#pragma once
// The work of number_text.h done by the C library (snprintf, strtod) in the "C" locale, for
// standard libraries without the floating-point std::to_chars and std::from_chars. Same
// results, to the character; built everywhere, so the desktop's tests hold it to the standard
// library's.
#include <charconv>
#include <string>

namespace engine::c_library {

std::string shortestNumberText(double value);
std::string shortestNumberText(float value);
std::string generalNumberText(double value, int precision);
std::from_chars_result readNumber(const char* first, const char* last, double& value);
std::from_chars_result readNumber(const char* first, const char* last, float& value);

}  // namespace engine::c_library
