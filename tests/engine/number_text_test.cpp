// The C library's way of writing and reading numbers (what the browser build uses, whose
// standard library lacks the floating-point to_chars and from_chars) gives the standard
// library's results to the character, here where both exist.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/c_library_number_text.h"
#include "engine/base/number_text.h"

namespace {

// Called without a format or precision, to_chars writes the shortest text that reads back as the
// same value. It adds no terminating zero, so the string's end comes from the returned pointer.
// Number stays a parameter because a float's shortest text is often shorter than that of the same
// value as a double.
template <typename Number>
std::string standardShortest(Number value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string standardGeneral(double value, int precision) {
    char buffer[64];
    return std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision).ptr);
}

// Picked for the places where writers differ: signed zero, the sizes around which plain notation
// gives way to an exponent, subnormal and extreme values, the non-finite ones, and 2^53 + 1, which
// a double cannot hold and rounds to 9007199254740992.
const std::vector<double> EDGE_VALUES = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.0 / 3.0, 2.0 / 3.0, 100.0, 1e5, 1e6, 123456789.0, 1e15, 1e16, 1e17,
    1e21, 1e22, 1.5e300, 1e-4, 1e-5, 1.2345e-7, 4.9e-324 * 1e10, std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 640.0, 960.0, 0.016666666666666666,
    9007199254740993.0, 299792458.0, 12345.678, -0.000123};

// Values spread over every exponent: random bit patterns, the non-finite ones left out.
template <typename Number, typename Bits>
std::vector<Number> randomValues(size_t count) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 generator(19);
    std::vector<Number> values;
    while (values.size() < count) {
        // bit_cast needs Bits to be as wide as Number; for a float the cast to Bits keeps the low
        // 32 bits of the generated 64.
        const Number value = std::bit_cast<Number>(static_cast<Bits>(generator()));
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(NumberText, ShortestTextIsTheStandardLibrarysForDoublesAndFloats) {
    std::vector<double> doubles = EDGE_VALUES;
    for (double value : randomValues<double, uint64_t>(20000)) doubles.push_back(value);
    for (double value : doubles) {
        // ASSERT ends the test at the first mismatch, instead of reporting up to 20000 of them.
        ASSERT_EQ(engine::c_library::shortestNumberText(value), standardShortest(value)) << "double " << value;
    }
    std::vector<float> floats;
    for (double value : EDGE_VALUES) floats.push_back(static_cast<float>(value));
    for (float value : randomValues<float, uint32_t>(20000)) floats.push_back(value);
    for (float value : floats) {
        ASSERT_EQ(engine::c_library::shortestNumberText(value), standardShortest(value)) << "float " << value;
    }
}

TEST(NumberText, GeneralTextIsTheStandardLibrarysAtEachPrecision) {
    // 17 significant digits are enough to tell any two doubles apart; the lower precisions force
    // rounding.
    for (int precision : {1, 6, 7, 16, 17}) {
        for (double value : EDGE_VALUES) {
            ASSERT_EQ(engine::c_library::generalNumberText(value, precision), standardGeneral(value, precision))
                << value << " at precision " << precision;
        }
    }
}

TEST(NumberText, ReadingStopsAndFailsWhereTheStandardLibrarysDoes) {
    const std::vector<std::string> texts = {
        "0.5", "-2.25", "1e3", "1E-3", "3.", ".5", "12abc", "1e", "1e+", "1e+5x", "-", "+1", " 1", "", ".",
        "-.5", "0x1p3", "inf", "-Infinity", "nan", "NaN(1)", "infinite", "1e400", "-1e400", "5,5", "{12, 34}", "1.5.5"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        const char* first = text.data();
        const char* last = first + text.size();
        // from_chars leaves its target alone when it fails, so 42 must survive in both variables
        // for texts such as "-" or "1e400".
        double expected = 42, got = 42;
        const std::from_chars_result standard = std::from_chars(first, last, expected);
        const std::from_chars_result ours = engine::c_library::readNumber(first, last, got);
        EXPECT_EQ(ours.ec, standard.ec);
        // Where reading stopped is part of the result: "1e+" yields 1 and stops after one
        // character, while "1e+5x" yields 100000 and stops after five.
        EXPECT_EQ(ours.ptr - first, standard.ptr - first);
        // NaN is unequal even to itself, so it needs a check of its own.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, expected);
        }
        float expectedFloat = 42, gotFloat = 42;
        EXPECT_EQ(engine::c_library::readNumber(first, last, gotFloat).ec, std::from_chars(first, last, expectedFloat).ec);
        if (!std::isnan(expectedFloat)) {
            EXPECT_EQ(gotFloat, expectedFloat);
        }
    }
}

// The web view's toolkit may switch the C library to the user's locale; the numbers keep the
// point.
TEST(NumberText, TheCLibrarysWayIgnoresADecimalCommaLocale) {
    const char* commaLocale = "de_DE.UTF-8";
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, commaLocale) == nullptr) {
        GTEST_SKIP() << commaLocale << " is not installed (scripts/bootstrap generates it as root)";
    }
    // The three results are gathered under the comma locale and checked once the previous one is
    // back, so the checks and later tests run in the usual locale.
    const std::string shortest = engine::c_library::shortestNumberText(0.25);
    const std::string general = engine::c_library::generalNumberText(1.0 / 3.0, 7);
    double value = 0;
    const std::string text = "2.5";
    const std::from_chars_result read = engine::c_library::readNumber(text.data(), text.data() + text.size(), value);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(shortest, "0.25");
    EXPECT_EQ(general, "0.3333333");
    // A reader expecting a comma would stop at the point, with 2 as the value and one character
    // read.
    EXPECT_EQ(read.ptr, text.data() + text.size());
    EXPECT_EQ(value, 2.5);
}

}  // namespace
