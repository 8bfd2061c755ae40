#pragma once
// Floating-point numbers written as text and read back in the "C" locale, whatever locale the
// process runs under, exactly as std::to_chars and std::from_chars write and read them. Where
// the standard library lacks their floating-point forms (the browser build's), the C library
// does the same work (c_library_number_text.h).
#include <charconv>
#include <string>

namespace engine {

// The shortest text that reads back as the same value: "0.1", "1e-05", "100000", "-inf".
std::string shortestNumberText(double value);
std::string shortestNumberText(float value);
// printf's "%.*g" with that many significant digits: "0.3333333", "1e+20".
std::string generalNumberText(double value, int precision);
// A number at the start of [first, last): an optional minus, then digits with an optional
// point and exponent, or inf or nan; no plus sign, no spaces, no hexadecimal. On failure the
// value is left alone and ec says why (invalid_argument with ptr at first, or out of range).
std::from_chars_result readNumber(const char* first, const char* last, double& value);
std::from_chars_result readNumber(const char* first, const char* last, float& value);
// Integers: std::from_chars itself, which every standard library has; here so that code
// reading numbers of any type spells it one way.
inline std::from_chars_result readNumber(const char* first, const char* last, int& value) {
    return std::from_chars(first, last, value);
}

}  // namespace engine
